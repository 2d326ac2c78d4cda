#pragma once
// The pointer (mouse or one finger): events arrive from the platform or a replay and are
// dispatched in the engine's pointer step of the next frame.

#include <deque>
#include <optional>
#include <string>

#include "engine/ObjectId.h"
#include "engine/Vec3.h"

namespace engine {

class Engine;
class Object;
class Overlay;

struct PointerEvent {
    enum class Type { Down, Move, Up };
    Type type = Type::Down;
    Vec2 screen;  ///< pixels, origin top left
};

class Pointer {
public:
    explicit Pointer(Engine& engine) : engine_(&engine) {}

    /// Queues an event for the next pointer step (any number per frame, handled in order).
    void push(PointerEvent event) { queue_.push_back(event); }
    /// The pointer's current screen position in pixels.
    Vec2 screenPosition() const { return position_; }
    bool isDown() const { return down_; }
    /// True in the frame whose pointer step took a new press (also when it was let go again in
    /// that same step).
    bool pressedThisFrame() const { return pressedThisFrame_; }
    /// True in the frame whose pointer step let a press go.
    bool releasedThisFrame() const { return releasedThisFrame_; }
    /// The object pressed by the current pointer, if it still exists.
    Object* pressedObject() const;
    /// What the latest press hit (kept after its release, until the next press), if it still
    /// exists; nullptr also for a press that hit nothing.
    Object* lastPressed() const;
    /// Whether what the latest press hit answered it (see answersPress), as it stood at the
    /// moment of the press: a drop in the same frame may already have changed it.
    bool lastPressAnswered() const { return lastPressAnswered_; }

    /// The engine's pointer step: presses, drags every frame while held, releases.
    void step();
    /// The pointer step of a paused frame: a press still held is let go (onRelease, no click),
    /// and new presses go to the overlay as world points; a press that takes the overlay away
    /// counts as let go, so the game's next press is a fresh one.
    void stepOverlay(Overlay& overlay);
    /// The clip every button plays, softly, when it takes a tap (a tap button sending its
    /// message, a UI button its click actions); "" for none. The game sets it.
    void setTapSound(std::string clip) { tapSound_ = std::move(clip); }
    const std::string& tapSound() const { return tapSound_; }
    /// The object that a press at this screen point would hit (UI first, then the world);
    /// while a panel shows, only the topmost panel's own objects can be hit (UiPanel).
    Object* hitTest(Vec2 screen) const;
    /// The panel that holds the presses now (see UiPanel), or nullptr.
    Object* topPanel() const;
    /// Whether a press at this screen point would reach something that answers it: a UI button
    /// or slider, an enabled tap button, or an awake behaviour that listens to the pointer.
    bool takesPress(Vec2 screen) const;
    /// Whether a press on `object` reaches something that answers it (as takesPress).
    static bool answersPress(const Object& object);

private:
    void press(Vec2 screen);
    void release();
    /// The drag step: a held slider follows, and the pressed object hears onDrag.
    void drag();
    Object* hitUi(Vec3 world, const Object* within) const;
    Object* hitWorld(Vec3 world, const Object* within) const;

    Engine* engine_;
    std::deque<PointerEvent> queue_;
    Vec2 position_;
    bool down_ = false;
    bool pressedThisFrame_ = false;
    bool releasedThisFrame_ = false;
    ObjectId pressed_;
    ObjectId lastPressed_;
    bool lastPressAnswered_ = false;
    std::string tapSound_;
};

}  // namespace engine
