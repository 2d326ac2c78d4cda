/*
 * Turns SDL controller events into key presses on the application. Device events keep a map of
 * open controllers by instance id, and axis events look their pad up there because the stick's
 * last counted lean is stored with it. Buttons need no such state and go straight to the
 * application. A lean is sent once, when it starts or flips, and nothing is sent when it ends.
 */
#include "platform/GamepadInput.h"

#include <cstdlib>

#include "engine/Application.h"

namespace platform {

namespace {
using engine::GameKey;

// The lean at which a stick counts as pressed (or let go) on one axis, in SDL's units.
constexpr int kPressAt = static_cast<int>(GamepadInput::kStickPress * 32767.0f);
// With 0.6 and 0.3 of 32767 these come to 19660 and 9830; between them the earlier answer stands.
constexpr int kReleaseAt = static_cast<int>(GamepadInput::kStickRelease * 32767.0f);

// SDL's stick axes grow to the right and downwards.
int lean(int held, Sint16 value) {
    // A held lean lasts only while the value stays beyond the release mark on the same side: 12000
    // keeps a held 1 but does not start one from 0. A jump from held 1 to -20000 gives -1 at once,
    // a new press without a stop at 0.
    const int v = value;
    if (held != 0 && std::abs(v) > kReleaseAt && (v > 0) == (held > 0)) return held;
    if (v >= kPressAt) return 1;
    if (v <= -kPressAt) return -1;
    return 0;
}
}  // namespace

GamepadInput::~GamepadInput() {
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad.controller);
}

void GamepadInput::stick(Pad& pad, SDL_GameControllerAxis axis, Sint16 value,
                         engine::Application& app) {
    const bool across = axis == SDL_CONTROLLER_AXIS_LEFTX;
    int& held = across ? pad.leanX : pad.leanY;
    const int now = lean(held, value);
    // Motion events keep coming while the stick is held over, so only a change to a new side
    // presses a key.
    if (now != 0 && now != held)
        app.pressKey(across ? (now > 0 ? GameKey::Right : GameKey::Left)
                            : (now > 0 ? GameKey::Down : GameKey::Up));
    held = now;
}

void GamepadInput::handle(const SDL_Event& e, engine::Application& app) {
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED: {
            // Here `which` is a device index, while in the removal and axis events it is the
            // instance id, so the map's key has to be asked of the opened controller.
            SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which);
            if (c == nullptr) return;
            const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
            if (pads_.contains(id)) {
                SDL_GameControllerClose(c);  // SDL counts the same pad once more
                return;
            }
            pads_[id].controller = c;
            return;
        }
        case SDL_CONTROLLERDEVICEREMOVED:
            if (auto it = pads_.find(e.cdevice.which); it != pads_.end()) {
                SDL_GameControllerClose(it->second.controller);
                pads_.erase(it);
            }
            return;
        case SDL_CONTROLLERBUTTONDOWN:
            switch (e.cbutton.button) {
                case SDL_CONTROLLER_BUTTON_A:
                    return app.pressKey(GameKey::Action);
                case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
                    return app.pressKey(GameKey::Left);
                case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
                    return app.pressKey(GameKey::Right);
                case SDL_CONTROLLER_BUTTON_DPAD_UP:
                    return app.pressKey(GameKey::Up);
                case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
                    return app.pressKey(GameKey::Down);
                default:
                    return;
            }
        case SDL_CONTROLLERBUTTONUP:
            // As the Escape key: the back key counts when it is let go.
            if (e.cbutton.button == SDL_CONTROLLER_BUTTON_B) app.pressBackKey();
            return;
        case SDL_CONTROLLERAXISMOTION: {
            const auto axis = static_cast<SDL_GameControllerAxis>(e.caxis.axis);
            if (axis != SDL_CONTROLLER_AXIS_LEFTX && axis != SDL_CONTROLLER_AXIS_LEFTY) return;
            // A look-up with find, since indexing the map would add an entry with no controller
            // for an unknown id.
            if (auto it = pads_.find(e.caxis.which); it != pads_.end())
                stick(it->second, axis, e.caxis.value, app);
            return;
        }
        default:
            return;
    }
}

}  // namespace platform
