#pragma once
// Building UI objects in code, for the panels the game makes at run time over any scene (the
// stand-in ads, the parents' gate, the pop-up that leaves a level): a rectangle at a local
// position, with an image, a text or a button on it.

#include <optional>
#include <string>

#include "engine/Color.h"
#include "engine/UiElements.h"
#include "engine/Vec3.h"

namespace engine {
class Object;
class World;
}  // namespace engine

namespace game::ui {

/// A UI object named `name` under `parent`, centred at `at` (local), `size` world units.
engine::Object& object(engine::World& world, const std::string& name, engine::Object& parent,
                       engine::Vec3 at, engine::Vec2 size);
/// Gives the object an image: a sprite, or a plain rectangle of `colour` when `sprite` is "".
void image(engine::Object& o, const std::string& sprite,
           engine::Color colour = engine::Color::white());
/// Gives the object a text, `fontSize` world units a line.
void text(engine::Object& o, const std::string& text, float fontSize, engine::Color colour,
          engine::Typeface typeface = engine::Typeface::Game);
/// Makes the object a button that calls `method` (with `argument`, if any) on the behaviours of
/// the object named `target`; an empty `method` makes a button that only takes the press.
void button(engine::Object& o, const std::string& target, const std::string& method,
            std::optional<int> argument = std::nullopt);

/// Makes the object a panel that holds every press while it shows (engine::UiPanel); the back
/// key then calls `method` on the behaviours of the object named `target`.
void panel(engine::Object& o, const std::string& target, const std::string& method);

}  // namespace game::ui
