#pragma once
// What the action key (Space, Enter, a gamepad's A, a switch) presses in each scene, written
// once for every way of playing without a finger: in a level the move that waits (the one the
// idle hint shows), then the button that leads on; on the menu "Play", in the intro "Next"; and
// where there is a choice (the level cards, the finale's end buttons, the menu's exit pop-up)
// the button that has the focus, which the arrow keys and a gamepad's pad move.

#include <optional>
#include <vector>

#include "engine/ObjectId.h"

namespace engine {
class Engine;
class Object;
}  // namespace engine

namespace game::keyplay {

/// The buttons of a choice that can be pressed now, in reading order (a row left to right, a
/// column top to bottom), and the one that has the focus when the choice comes.
struct Choice {
    std::vector<engine::ObjectId> buttons;
    std::size_t start = 0;
};

/// Whether the scene now open plays its waiting move before anything else (the level scenes).
bool playsMoves(const engine::Engine& engine);
/// The choice on screen now: two or more of its buttons can be pressed. Nothing otherwise.
std::optional<Choice> choiceNow(const engine::Engine& engine);
/// The one button the action key presses when there is no move and no choice, or null.
engine::Object* buttonNow(const engine::Engine& engine);
/// Whether a finger could press the object now: shown, on screen, and its button enabled.
bool pressable(const engine::Engine& engine, const engine::Object& button);

}  // namespace game::keyplay
