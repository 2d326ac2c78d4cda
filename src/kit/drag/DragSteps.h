#pragma once
// The steps every drag handle is made of, written once: taking the grab offset, following the
// finger, lifting a held item and putting it back. The handle classes differ only in the
// parameters (DragStyle) and in what a drop does.

#include <string>

#include "engine/Color.h"
#include "engine/Vec3.h"
#include "engine/tween/TweenId.h"
#include "kit/drag/Qualify.h"

namespace engine {
class Engine;
class Object;
}  // namespace engine

namespace game {

/// What differs between the drag-handle classes while an item is held.
struct DragStyle {
    int heldSortingOrder = 60;
    float heldZ = -2.0f;               ///< depth while held
    bool pointsArrow = true;           ///< point the hint arrow at the target and show it on press
    std::string pressSound = "click";  ///< "" for none
    bool pausesTweens = true;          ///< pause on press, resume on release
    engine::Color hiddenArrow = engine::Color::black(0.0f);  ///< how release hides the arrow
    qualify::Rule qualifies = qualify::everyObject();        ///< who gets the press work
    qualify::Rule releaseQualifies;  ///< who gets the release work; empty: the same
};

namespace drag {

/// The pointer's world point, converted at the depth of `screenPoint` (always 0 in the game).
engine::Vec3 pointerWorld(engine::Engine& engine, engine::Vec3 screenPoint);
/// Object position minus the pointer's world point: taken once, on press.
engine::Vec3 grabOffset(engine::Engine& engine, const engine::Object& object,
                        engine::Vec3 screenPoint);
/// Moves the object under the pointer (keeping the grab offset) at depth `z`.
void follow(engine::Engine& engine, engine::Object& object, engine::Vec3 offset,
            engine::Vec3 screenPoint, float z);
/// Raises the sprite to `order` (when the object has one).
void setSortingOrder(engine::Object& object, int order);
/// The level items' press work: arrow at the target, lifted, arrow shown, sound, tweens paused.
void lift(engine::Engine& engine, engine::Object& object, const DragStyle& style,
          engine::Vec2 target);
/// How long an item let go away from its target takes to glide home (seconds).
inline constexpr float kGlideHome = 0.3f;
/// The soft sound it makes on its way, when the scene has it.
inline constexpr const char* kGlideHomeSound = "glideHome";

/// The release work: old sorting order, arrow hidden, tweens resumed, and the item glides back
/// to the start in kGlideHome seconds (the id of that glide is returned; an item already home
/// just stays).
engine::TweenId putBack(engine::Engine& engine, engine::Object& object, const DragStyle& style,
                        engine::Vec3 start, int startOrder);

}  // namespace drag
}  // namespace game
