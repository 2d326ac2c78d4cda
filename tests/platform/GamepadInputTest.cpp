// Gamepads and the keyboard as the game's keys, through SDL itself: a virtual pad that SDL
// knows as a game controller (no device needed), plugged in and out while the game runs.

#include "platform/GamepadInput.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/Application.h"
#include "engine/Log.h"

namespace {

using engine::GameKey;

class GamepadInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        device_ = SDL_JoystickAttachVirtualEx(&desc);
        ASSERT_GE(device_, 0) << SDL_GetError();
        stick_ = SDL_JoystickOpen(device_);  // the test's own hold on it, to move its parts
        ASSERT_NE(stick_, nullptr) << SDL_GetError();
        pump();
        ASSERT_EQ(pads_.open(), 1);
    }
    void TearDown() override {
        if (stick_ != nullptr) SDL_JoystickClose(stick_);
        SDL_JoystickDetachVirtual(device_);
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }

    // What SDL has to say, handed to the pads; returns the keys the game heard, then forgets them.
    std::vector<GameKey> pump() {
        SDL_JoystickUpdate();
        SDL_Event e;
        while (SDL_PollEvent(&e) != 0) pads_.handle(e, app_);
        app_.beginFrame();
        back_ = app_.backKeyReleased();
        return app_.keysPressed();
    }
    std::vector<GameKey> button(SDL_GameControllerButton b, bool down) {
        SDL_JoystickSetVirtualButton(stick_, b, down ? 1 : 0);
        return pump();
    }
    std::vector<GameKey> axis(SDL_GameControllerAxis a, float lean) {
        SDL_JoystickSetVirtualAxis(stick_, a, static_cast<Sint16>(lean * 32767.0f));
        return pump();
    }

    engine::Log log_;
    engine::NullPlatformServices services_;
    engine::Application app_{services_, log_};
    platform::GamepadInput pads_;
    int device_ = -1;
    SDL_Joystick* stick_ = nullptr;
    bool back_ = false;
};

TEST_F(GamepadInputTest, APlaysThePadMovesAndBGoesBackWhenLetGo) {
    using K = std::vector<GameKey>;
    EXPECT_EQ(button(SDL_CONTROLLER_BUTTON_A, true), K{GameKey::Action});
    EXPECT_EQ(button(SDL_CONTROLLER_BUTTON_A, false), K{});
    EXPECT_EQ(button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true), K{GameKey::Left});
    EXPECT_EQ(button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true), K{GameKey::Right});
    EXPECT_EQ(button(SDL_CONTROLLER_BUTTON_DPAD_UP, true), K{GameKey::Up});
    EXPECT_EQ(button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true), K{GameKey::Down});
    EXPECT_EQ(button(SDL_CONTROLLER_BUTTON_B, true), K{});
    EXPECT_FALSE(back_);
    EXPECT_EQ(button(SDL_CONTROLLER_BUTTON_B, false), K{});
    EXPECT_TRUE(back_);
    EXPECT_EQ(button(SDL_CONTROLLER_BUTTON_X, true), K{});  // the other buttons mean nothing
}

// The stick counts once per lean, and a stick resting near the press point never chatters.
TEST_F(GamepadInputTest, TheStickCountsOncePerLean) {
    using K = std::vector<GameKey>;
    struct Step {
        SDL_GameControllerAxis axis;
        float lean;
        K keys;
    };
    const Step steps[] = {
        {SDL_CONTROLLER_AXIS_LEFTX, 0.5f, {}},                // not far enough
        {SDL_CONTROLLER_AXIS_LEFTX, 0.7f, {GameKey::Right}},  // leaned
        {SDL_CONTROLLER_AXIS_LEFTX, 0.9f, {}},                // still the same lean
        {SDL_CONTROLLER_AXIS_LEFTX, 0.4f, {}},                // back a little: still held
        {SDL_CONTROLLER_AXIS_LEFTX, 0.7f, {}},
        {SDL_CONTROLLER_AXIS_LEFTX, 0.2f, {}},                // let go
        {SDL_CONTROLLER_AXIS_LEFTX, 0.7f, {GameKey::Right}},  // a new lean
        {SDL_CONTROLLER_AXIS_LEFTX, -0.7f, {GameKey::Left}},  // flicked over
        {SDL_CONTROLLER_AXIS_LEFTY, 0.8f, {GameKey::Down}},   // SDL's y grows downwards
        {SDL_CONTROLLER_AXIS_LEFTY, 0.0f, {}},
        {SDL_CONTROLLER_AXIS_LEFTY, -0.8f, {GameKey::Up}},
        {SDL_CONTROLLER_AXIS_RIGHTX, 0.9f, {}},  // the other stick means nothing
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << "axis " << s.axis << " at " << s.lean);
        EXPECT_EQ(axis(s.axis, s.lean), s.keys);
    }
}

TEST_F(GamepadInputTest, APadUnpluggedIsClosedAndOnePluggedInLaterWorks) {
    SDL_JoystickClose(stick_);
    stick_ = nullptr;
    SDL_JoystickDetachVirtual(device_);
    pump();
    EXPECT_EQ(pads_.open(), 0);

    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    device_ = SDL_JoystickAttachVirtualEx(&desc);
    stick_ = SDL_JoystickOpen(device_);
    pump();
    EXPECT_EQ(pads_.open(), 1);
    EXPECT_EQ(button(SDL_CONTROLLER_BUTTON_A, true), std::vector<GameKey>{GameKey::Action});
}

}  // namespace
