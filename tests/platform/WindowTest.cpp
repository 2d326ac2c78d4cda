// The windowed loop on SDL's dummy video driver (no display needed): the default size, the back
// key, pausing on focus loss, quitting from the window, and the camera following the drawable.

#include "platform/RunWindowed.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "support/TestEngine.h"

namespace {

using platform::PixelSize;
using platform::Window;

TEST(WindowTest, DefaultSizeIs1200x800OrTheLargest3To2InFourFifthsOfTheDisplay) {
    struct Case {
        SDL_Rect usable;
        PixelSize expected;
    };
    const Case cases[] = {
        {{0, 0, 1920, 1080}, {1200, 800}}, {{0, 0, 1500, 1000}, {1200, 800}},  // exactly fits
        {{0, 0, 1366, 728}, {873, 582}},   // a small laptop: limited by height
        {{0, 0, 1000, 1400}, {799, 533}},  // portrait: limited by width
        {{0, 0, 0, 0}, {1200, 800}},       // unknown display
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.usable.w << " x " << c.usable.h);
        const PixelSize s = Window::defaultSize(c.usable);
        EXPECT_EQ(s.width, c.expected.width);
        EXPECT_EQ(s.height, c.expected.height);
    }
}

// Remembers, frame by frame, whether the back key was released.
class BackKeyWatch : public engine::Behaviour {
    SK_BEHAVIOUR(BackKeyWatch)
public:
    explicit BackKeyWatch(std::vector<long>* seen) : seen_(seen) {}
    void onUpdate() override {
        if (engine().app().backKeyReleased()) seen_->push_back(engine().time().frameCount());
    }

private:
    std::vector<long>* seen_;
};

class WindowLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    }
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_EVENTS); }

    static void push(Uint32 type, std::function<void(SDL_Event&)> fill = {}) {
        SDL_Event e{};
        e.type = type;
        if (fill) fill(e);
        SDL_PushEvent(&e);
    }
    static void pushWindow(Uint8 what) {
        push(SDL_WINDOWEVENT, [what](SDL_Event& e) { e.window.event = what; });
    }
};

TEST_F(WindowLoopTest, EventsReachTheGameAndClosingTheWindowQuits) {
    test::TestEngine t;
    std::vector<long> backKey;
    t.object("Watch", {}, false, false).addBehaviour<BackKeyWatch>(&backKey);
    int quitting = 0;
    t->app().onQuitting([&] { ++quitting; });

    // Engine frames seen after each present, and the script of events sent after some of them.
    std::map<long, long> engineFrames;
    platform::WindowOptions options{.width = 600, .height = 400, .frames = 50};
    options.afterPresent = [&](long presented) {
        engineFrames[presented] = t->time().frameCount();
        switch (presented) {
            case 2:
                push(SDL_KEYUP, [](SDL_Event& e) { e.key.keysym.sym = SDLK_ESCAPE; });
                break;
            case 4:
                pushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
                break;
            case 7:
                pushWindow(SDL_WINDOWEVENT_FOCUS_GAINED);
                break;
            case 9:
                push(SDL_QUIT);
                break;
            default:
                break;
        }
    };
    EXPECT_EQ(platform::runWindowed(*t, nullptr, options), platform::kWindowOk);

    EXPECT_EQ(quitting, 1);
    EXPECT_TRUE(t->app().quitRequested());
    EXPECT_EQ(engineFrames.rbegin()->first, 10);  // the quit ended the loop, not the frame limit
    EXPECT_EQ(backKey, (std::vector<long>{3}));
    // Frames 5 to 7 were shown while paused: no game time passed.
    EXPECT_EQ(engineFrames[5], engineFrames[4]);
    EXPECT_EQ(engineFrames[7], engineFrames[4]);
    EXPECT_EQ(engineFrames[8], engineFrames[4] + 1);
    EXPECT_EQ(t->camera().screenWidth(), 600.0f);
    EXPECT_EQ(t->camera().screenHeight(), 400.0f);
}

// Remembers every game key the game heard.
class GameKeyWatch : public engine::Behaviour {
    SK_BEHAVIOUR(GameKeyWatch)
public:
    explicit GameKeyWatch(std::vector<engine::GameKey>* seen) : seen_(seen) {}
    void onUpdate() override {
        for (engine::GameKey k : engine().app().keysPressed()) seen_->push_back(k);
    }

private:
    std::vector<engine::GameKey>* seen_;
};

// Space and Enter play, the arrows move; a key held down (the system's repeat) plays once.
TEST_F(WindowLoopTest, KeysBecomeTheGamesKeysOncePerPress) {
    using engine::GameKey;
    test::TestEngine t;
    std::vector<GameKey> seen;
    t.object("Watch", {}, false, false).addBehaviour<GameKeyWatch>(&seen);
    const auto key = [](SDL_Keycode k, Uint8 repeat = 0) {
        push(SDL_KEYDOWN, [k, repeat](SDL_Event& e) {
            e.key.keysym.sym = k;
            e.key.repeat = repeat;
        });
    };
    platform::WindowOptions options{.width = 300, .height = 200, .frames = 4};
    options.afterPresent = [&](long presented) {
        if (presented != 1) return;
        for (SDL_Keycode k : {SDLK_SPACE, SDLK_RETURN, SDLK_KP_ENTER, SDLK_LEFT, SDLK_RIGHT,
                              SDLK_UP, SDLK_DOWN, SDLK_a})
            key(k);
        key(SDLK_SPACE, 1);
        push(SDL_KEYUP, [](SDL_Event& e) { e.key.keysym.sym = SDLK_SPACE; });
    };
    EXPECT_EQ(platform::runWindowed(*t, nullptr, options), platform::kWindowOk);
    EXPECT_EQ(seen,
              (std::vector<GameKey>{GameKey::Action, GameKey::Action, GameKey::Action,
                                    GameKey::Left, GameKey::Right, GameKey::Up, GameKey::Down}));
}

TEST_F(WindowLoopTest, FrameLimitEndsTheLoop) {
    test::TestEngine t;
    long presented = 0;
    platform::WindowOptions options{.width = 300, .height = 200, .frames = 3};
    options.afterPresent = [&](long n) { presented = n; };
    EXPECT_EQ(platform::runWindowed(*t, nullptr, options), platform::kWindowOk);
    EXPECT_EQ(presented, 3);
    EXPECT_EQ(t->time().frameCount(), 3);
    EXPECT_FALSE(t->app().quitRequested());
}

}  // namespace
