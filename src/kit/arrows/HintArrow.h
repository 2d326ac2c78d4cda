#pragma once
// The hint arrow that shows the child where to drag or tap next: pointing it at a place (with its
// bob), showing and hiding it. Every class that points the arrow calls these.

#include "engine/Color.h"

namespace engine {
class Engine;
}

namespace game::hint {

/// Object names of the three hint arrows.
inline constexpr const char* kArrow = "Arrow";
inline constexpr const char* kArrowLeft = "Arrowleft";
inline constexpr const char* kArrowRight = "Arrowright";

/// Puts "Arrow" at world (pX, pY, 0), restarts its downward bob there and shows it.
void pointDown(engine::Engine& engine, float pX, float pY);
/// The same for "Arrowleft", with the sideways bob.
void pointLeft(engine::Engine& engine, float pX, float pY);
/// The same for "Arrowright"; it bobs to the right like the left one.
void pointRight(engine::Engine& engine, float pX, float pY);

/// Shows "Arrow": white, alpha 1.
void show(engine::Engine& engine);
/// Hides "Arrow" with alpha 0 in the given colour (black or white: both invisible).
void hide(engine::Engine& engine, engine::Color hidden = engine::Color::black(0.0f));

}  // namespace game::hint
