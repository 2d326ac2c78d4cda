#pragma once
// One running tween. Time and shape are kept apart: step() accumulates game time (in ticks, see
// Time.h), works out delay, runs and legs, and hands the progress of the current leg to update(),
// which eases it and writes the object. A looping tween carries the time past a turning point
// into the next leg, so it never jerks.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/ObjectId.h"
#include "engine/Time.h"
#include "engine/Vec3.h"
#include "engine/tween/TweenArgs.h"

namespace engine {

class Object;

/// How far a shake trembles with calm motion on, of its whole amount.
inline constexpr float kCalmReach = 1.0f / 3.0f;

class Tween {
public:
    /// The transform a move, rotate or scale tween drives.
    enum class Kind : std::uint8_t { Move, Rotate, Scale };

    /// What the tween asks for once it has finished; taken by the manager.
    struct Completion {
        std::string method;
        ObjectId target;
        std::function<void()> callback;
    };

    /// A move, rotate or scale tween of `object`; without a delay it begins at once. With
    /// `calm` motion its ease never overshoots or bounces.
    Tween(Kind kind, const Object& object, const TweenArgs& args, bool calm = false);
    /// A shake of `object`'s position or rotation; without a delay it begins at once. With
    /// `calm` motion it trembles kCalmReach as far.
    Tween(const Object& object, const ShakeArgs& args, bool calm = false);
    /// A fill of `object`'s UI image; without a delay it begins at once.
    Tween(const Object& object, FillArgs args);

    /// The tweened object, checked by the manager before every step.
    ObjectId object() const { return object_; }
    /// True once it has finished or been ended; the manager then drops it.
    bool ended() const { return ended_; }
    /// Ends the tween where it is, without completion; called by stop.
    void end() { ended_ = true; }
    /// Holds (true) or releases (false) the tween's time, delay included.
    void setPaused(bool paused) { paused_ = paused; }

    /// Its number in start order (TweenId::serial), given by the manager.
    std::uint64_t serial() const { return serial_; }
    void setSerial(std::uint64_t serial) { serial_ = serial; }
    /// Game time at which the tween was started; its own time counts from there.
    Ticks startedAt() const { return startedAt_; }
    void setStartedAt(Ticks when) { startedAt_ = when; }
    /// Called once a frame with the ticks of game time it advances; true in the step it finishes.
    bool step(Object& object, Ticks ticks);
    /// Applies progress t (0..1) of the current leg: eased, in the leg's direction.
    void update(Object& object, float t);
    /// The completion, moved out; called once, after step() reported the finish.
    Completion takeCompletion() { return std::move(completion_); }

private:
    enum class Channel : std::uint8_t { Position, Rotation, Scale, Fill };

    static Channel channelOf(Kind kind);
    void begin(const Object& object);
    Vec3 read(const Object& object) const;
    void write(Object& object, Vec3 value) const;
    void finish(Object& object);

    Channel channel_;
    bool shake_ = false;
    Space space_ = Space::Local;
    Axes axes_ = Axes::All;
    Loop loop_ = Loop::None;
    EaseFunction ease_ = &easing::linear;
    ObjectId object_;
    Vec3 from_;
    Vec3 to_;  // destination, or a shake's peak offsets
    float time_ = 0.0f;
    float speed_ = 0.0f;
    float frequency_ = 0.0f;
    std::uint64_t serial_ = 0;
    Ticks startedAt_ = 0;
    Ticks delayLeft_ = 0;
    Ticks elapsed_ = 0;  // in the current leg
    Ticks duration_ = 0;
    int legs_ = 1;  // negative: endless
    int leg_ = 0;   // for endless tweens only its parity is kept
    bool begun_ = false;
    bool paused_ = false;
    bool ended_ = false;
    Completion completion_;
};

}  // namespace engine
