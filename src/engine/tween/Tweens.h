#pragma once
// Runs every tween of the scene once a frame (step 7 of the frame) and keys pause, resume, stop
// and count by the tweened object; one tween is stopped by the id its start returned.
//
// Tweens of an object are independent: a new move on an object that is already moving adds a
// second tween beside the first, and each frame the later one writes last on the axes both
// drive. The game stops an object's tweens before it starts a replacement. Tweens run on
// inactive objects too; a tween whose object is destroyed ends silently.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/tween/Tween.h"
#include "engine/tween/TweenArgs.h"
#include "engine/tween/TweenId.h"

namespace engine {

class Object;
class World;

class Tweens {
public:
    explicit Tweens(World& world) : world_(&world) {}

    // Starting tweens. Called by game code at any time. A tween's time counts from the moment it
    // is started: one started during a frame shows its start in that frame and moves from the
    // next, so a tween of D seconds started at game time T ends in the first frame at T + D or
    // later, the frame in which a delayed call of D requested at T runs. Each returns the new
    // tween's id; no id (and no tween) for an object that is being destroyed.
    /// Moves the position to `args.to` (world units).
    TweenId move(Object& object, const TweenArgs& args);
    /// Turns the Euler angles to `args.to` (degrees), numerically: 1080 turns three times.
    TweenId rotate(Object& object, const TweenArgs& args);
    /// Scales the local scale to `args.to`.
    TweenId scale(Object& object, const TweenArgs& args);
    /// Shakes the position or rotation around its start value and leaves it there.
    TweenId shake(Object& object, const ShakeArgs& args);
    /// Animates the UI image's fill amount (0..1).
    TweenId fill(Object& object, FillArgs args);

    /// Calm motion, for a player upset by motion: the tweens started from now on ease without
    /// overshoot or bounce, and shakes tremble a third as far. Times are kept, so everything
    /// arrives where and when it would have.
    void setCalm(bool calm) { calm_ = calm; }
    bool calm() const { return calm_; }

    /// Holds every tween of the object where it is, delays included.
    void pause(const Object& object);
    /// Lets every paused tween of the object go on from where it was held.
    void resume(const Object& object);
    /// Ends every tween of the object, leaving it where it is, without completion calls.
    void stop(const Object& object);
    /// Ends that one tween in the same way; one that has ended already, or no id, is ignored.
    void stop(TweenId id);
    /// True from the start of the tween until it finishes or is stopped.
    bool isRunning(TweenId id) const;
    /// Tweens of the object that have not ended, paused and delayed ones included.
    int count(const Object& object) const;
    /// Tweens of the scene that have not ended.
    std::size_t size() const;

    /// The engine's step 7 of the frame at game time `now`, `dt` ticks after the previous one:
    /// advances every tween and makes the completion calls of those that finish, in the order
    /// the tweens were started.
    void advance(Ticks now, Ticks dt);

private:
    TweenId add(Object& object, Tween tween);
    /// The tween with that id, ended ones included until they are dropped; null when there is
    /// none.
    Tween* find(TweenId id);
    const Tween* find(TweenId id) const;
    void complete(Tween::Completion completion);
    void removeEnded();
    /// Calls `visit` on every tween of the object that has not ended.
    template <class F>
    void forEachOf(const Object& object, F&& visit);

    World* world_;
    // In start order, which is serial order, so an id is found by binary search; ended ones are
    // removed after advance().
    std::vector<Tween> tweens_;
    std::uint64_t lastSerial_ = 0;
    bool calm_ = false;
    // The serials of the tweens not yet removed, by object slot, so that a call keyed by object
    // costs that object's tweens, not the whole scene's: clearing a scene stops every object's
    // tweens. A serial may name a tween of an older object of the same slot, ended by then.
    std::vector<std::vector<std::uint64_t>> bySlot_;
};

}  // namespace engine
