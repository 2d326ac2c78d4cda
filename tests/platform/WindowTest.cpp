// The windowed loop on SDL's dummy video driver (no display needed): the default size, the back
// key, holding the game (on focus loss, hidden, upright) without drawing, quitting from the
// window, and the camera following the drawable.

#include "engine/Application.h"
#include "platform/RunWindowed.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/FrameLoop.h"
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

// Held, the loop draws nothing and no game time passes; it waits for the next event (here sent
// a moment later from another thread, as the system would) and redraws only when uncovered.
TEST_F(WindowLoopTest, AHeldGameDrawsNothingAndWakesOnItsEvents) {
    test::TestEngine t;
    std::map<long, long> engineFrames;
    std::thread later;
    platform::WindowOptions options{.width = 300, .height = 200, .frames = 8};
    options.afterPresent = [&](long presented) {
        engineFrames[presented] = t->time().frameCount();
        if (presented == 3) {
            pushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
            pushWindow(SDL_WINDOWEVENT_EXPOSED);
        }
        if (presented == 4) {
            later = std::thread([] {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                pushWindow(SDL_WINDOWEVENT_FOCUS_GAINED);
            });
        }
    };
    EXPECT_EQ(platform::runWindowed(*t, nullptr, options), platform::kWindowOk);
    later.join();
    EXPECT_EQ(engineFrames[4], engineFrames[3]);      // uncovered while held: drawn, not played
    EXPECT_EQ(engineFrames[5], engineFrames[3] + 1);  // the focus back: the next frame plays
    EXPECT_EQ(engineFrames[8], engineFrames[3] + 4);
}

// Each reason holds the game until that reason lets go: a page held upright stays held when the
// canvas gains the focus (as it does at the first touch).
TEST_F(WindowLoopTest, EachReasonToHoldLetsGoOnlyOfItself) {
    using Hold = platform::FrameLoop::Hold;
    test::TestEngine t;
    std::unique_ptr<Window> window = platform::openGameWindow(*t, {.width = 300, .height = 200});
    ASSERT_NE(window, nullptr);
    {
        platform::FrameLoop loop(*t, nullptr, *window, platform::FrameLoop::Turns::Browser);
        loop.hold(Hold::Upright, true);
        loop.step();  // the window's opening asks for it to be drawn once
        const long drawn = loop.frames();
        pushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
        loop.step();
        pushWindow(SDL_WINDOWEVENT_FOCUS_GAINED);
        loop.step();
        EXPECT_TRUE(loop.paused());
        EXPECT_EQ(t->time().frameCount(), 0);
        EXPECT_EQ(loop.frames(), drawn);  // nothing drawn while held
        loop.hold(Hold::Upright, false);
        loop.step();
        EXPECT_FALSE(loop.paused());
        EXPECT_EQ(t->time().frameCount(), 1);
        EXPECT_EQ(loop.frames(), drawn + 1);
    }
    window.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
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
