#pragma once
// Gamepads as the game's keys: A plays the move that is next, B is the back key, and the pad or
// the left stick moves between the buttons of a choice. Every pad that SDL knows as a game
// controller works, plugged in before the game started or while it runs; in a page SDL reads
// them through the browser's Gamepad API, which shows a pad once one of its buttons is pressed.

#include <SDL.h>

#include <map>

namespace engine {
class Application;
}

namespace platform {

class GamepadInput {
public:
    GamepadInput() = default;
    ~GamepadInput();
    GamepadInput(const GamepadInput&) = delete;
    GamepadInput& operator=(const GamepadInput&) = delete;

    /// Called for every SDL event: opens and closes pads as they come and go, and turns their
    /// buttons and stick into game keys and the back key.
    void handle(const SDL_Event& event, engine::Application& app);
    /// How many pads are open.
    int open() const { return static_cast<int>(pads_.size()); }

    /// How far the stick must lean (of its full reach) to count as a press, and how far back it
    /// must come before it counts again: a stick that rests near the edge never chatters.
    static constexpr float kStickPress = 0.6f;
    static constexpr float kStickRelease = 0.3f;

private:
    struct Pad {
        SDL_GameController* controller = nullptr;
        int leanX = 0;  // -1, 0 or 1: where the stick counted as pressed
        int leanY = 0;
    };
    void stick(Pad& pad, SDL_GameControllerAxis axis, Sint16 value, engine::Application& app);

    std::map<SDL_JoystickID, Pad> pads_;
};

}  // namespace platform
