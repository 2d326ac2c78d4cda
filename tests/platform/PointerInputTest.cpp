// SDL mouse and touch events as the engine's one pointer: exact mapping from window
// coordinates through drawable pixels to the world, the first finger only, no doubled touches,
// and a pointer that is always released.

#include "platform/PointerInput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/Recorder.h"
#include "support/TestEngine.h"

namespace {

using platform::PixelSize;
using platform::PointerInput;

// A high-density window twice as wide as 3:2: 800 x 400 on screen, 1600 x 800 pixels, so the
// 1200-pixel view sits between bars 200 pixels wide.
constexpr PixelSize kWindow{800, 400};
constexpr PixelSize kDrawable{1600, 800};

SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.x = x;
    e.button.y = y;
    e.button.button = button;
    e.button.which = which;
    return e;
}

SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
    return e;
}

SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event windowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

class PointerInputTest : public ::testing::Test {
protected:
    PointerInputTest() {
        t->camera().setScreenSize(static_cast<float>(kDrawable.width),
                                  static_cast<float>(kDrawable.height));
        engine::Object& pad = t.object("Pad", {}, false, true);
        pad.collider->size = {9.0f, 6.0f, 1.0f};
        pad.addBehaviour<test::Recorder>(&journal, std::vector<std::string>{"press", "release"});
        t.frames(1);
    }

    void send(const SDL_Event& e) { input.handle(e, t->pointer(), kWindow, kDrawable); }
    // Runs a frame and returns the calls it made.
    std::vector<std::string> frame() {
        journal.clear();
        t.frames(1);
        return journal;
    }
    engine::Vec3 pointerWorld() {
        const engine::Vec2 s = t->pointer().screenPosition();
        return t->camera().screenToWorld({s.x, s.y, 0.0f});
    }

    test::TestEngine t;
    PointerInput input;
    std::vector<std::string> journal;
};

using Calls = std::vector<std::string>;

TEST_F(PointerInputTest, WindowPointsMapExactlyToTheWorldInALetterboxedWindow) {
    struct Case {
        int x, y;  // window coordinates
        float worldX, worldY;
    };
    const Case cases[] = {
        {400, 200, 0.0f, 0.0f},   // the middle
        {100, 200, -4.5f, 0.0f},  // the view's left edge, after the 100-point bar
        {700, 0, 4.5f, 3.0f},     // its top right corner
        {250, 100, -2.25f, 1.5f}, {550, 400, 2.25f, -3.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "window " << c.x << ", " << c.y);
        send(mouseButton(SDL_MOUSEBUTTONDOWN, c.x, c.y));
        frame();
        EXPECT_FLOAT_EQ(pointerWorld().x, c.worldX);
        EXPECT_FLOAT_EQ(pointerWorld().y, c.worldY);
        send(mouseButton(SDL_MOUSEBUTTONUP, c.x, c.y));
        frame();

        // A finger at the same place, in SDL's 0..1 of the window.
        send(finger(SDL_FINGERDOWN, 7, static_cast<float>(c.x) / kWindow.width,
                    static_cast<float>(c.y) / kWindow.height));
        frame();
        EXPECT_FLOAT_EQ(pointerWorld().x, c.worldX);
        EXPECT_FLOAT_EQ(pointerWorld().y, c.worldY);
        send(finger(SDL_FINGERUP, 7, 0.5f, 0.5f));
        frame();
    }
    EXPECT_EQ(PointerInput::toDrawable(3.5f, 1.25f, kWindow, kDrawable),
              (engine::Vec2{7.0f, 2.5f}));
}

TEST_F(PointerInputTest, OnlyTheFirstFingerCounts) {
    send(finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f));
    EXPECT_EQ(frame(), (Calls{"press"}));
    send(finger(SDL_FINGERDOWN, 2, 0.2f, 0.2f));
    send(finger(SDL_FINGERMOTION, 2, 0.3f, 0.3f));
    send(finger(SDL_FINGERUP, 2, 0.3f, 0.3f));
    send(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10));  // nor does the mouse while a finger holds
    EXPECT_EQ(frame(), Calls{});
    EXPECT_TRUE(t->pointer().isDown());
    send(finger(SDL_FINGERMOTION, 1, 0.3125f, 0.5f));
    frame();
    EXPECT_FLOAT_EQ(pointerWorld().x, -2.25f);
    send(finger(SDL_FINGERUP, 1, 0.3125f, 0.5f));
    EXPECT_EQ(frame(), (Calls{"release"}));
    send(finger(SDL_FINGERDOWN, 2, 0.5f, 0.5f));  // a new first finger
    EXPECT_EQ(frame(), (Calls{"press"}));
}

// A thumb holding the tablet rests where nothing takes a press; a second finger that goes down
// on an item drives the pointer, and the resting thumb is ignored. A finger already on an item
// keeps the pointer: one drag at a time.
TEST(RestingTouch, DoesNotStopASecondFingersDrag) {
    struct Case {
        const char* what;
        float thumbX;     // where the first finger rests, in 0..1 of the window
        float secondX;    // where the second one goes down
        Calls item;       // what the item hears once the second finger is down
        bool thumbHolds;  // the first finger still holds the pointer
    };
    // The item lies over the left half of the view, nothing over the right.
    const Case cases[] = {
        {"thumb on nothing, finger on the item", 0.8f, 0.3f, {"press", "drag", "release"}, false},
        {"thumb on the item, finger elsewhere", 0.3f, 0.8f, {"drag", "drag", "drag"}, true},
        {"thumb on nothing, finger on nothing", 0.8f, 0.85f, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TestEngine t;
        t->camera().setScreenSize(static_cast<float>(kDrawable.width),
                                  static_cast<float>(kDrawable.height));
        engine::Object& item = t.object("Item", {-2.25f, 0, 0}, false, true);
        item.collider->size = {4.5f, 6.0f, 1.0f};
        Calls heard;
        item.addBehaviour<test::Recorder>(&heard, Calls{"press", "drag", "release"});
        t.frames(1);
        PointerInput input;
        const auto send = [&](const SDL_Event& e) {
            input.handle(e, t->pointer(), kWindow, kDrawable);
        };
        send(finger(SDL_FINGERDOWN, 1, c.thumbX, 0.5f));
        t.frames(1);
        heard.clear();
        send(finger(SDL_FINGERDOWN, 2, c.secondX, 0.5f));
        t.frames(1);
        send(finger(SDL_FINGERMOTION, 2, c.secondX + 0.05f, 0.6f));
        send(finger(SDL_FINGERMOTION, 1, c.thumbX, 0.55f));
        t.frames(1);
        send(finger(SDL_FINGERUP, 2, c.secondX + 0.05f, 0.6f));
        t.frames(1);
        EXPECT_EQ(heard, c.item);
        EXPECT_EQ(t->pointer().isDown(), c.thumbHolds);
        send(finger(SDL_FINGERUP, 1, c.thumbX, 0.55f));
        t.frames(1);
        EXPECT_FALSE(t->pointer().isDown());
    }
}

TEST_F(PointerInputTest, MouseEventsMadeFromTouchesAndOtherButtonsAreIgnored) {
    send(mouseButton(SDL_MOUSEBUTTONDOWN, 400, 200, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
    send(mouseButton(SDL_MOUSEBUTTONDOWN, 400, 200, SDL_BUTTON_RIGHT));
    EXPECT_EQ(frame(), Calls{});
    send(mouseButton(SDL_MOUSEBUTTONDOWN, 400, 200));
    EXPECT_EQ(frame(), (Calls{"press"}));
    send(mouseMotion(250, 100, SDL_TOUCH_MOUSEID));
    send(mouseButton(SDL_MOUSEBUTTONUP, 400, 200, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
    EXPECT_EQ(frame(), Calls{});
    EXPECT_FLOAT_EQ(pointerWorld().x, 0.0f);
    send(mouseMotion(250, 100));
    send(mouseButton(SDL_MOUSEBUTTONUP, 250, 100));
    EXPECT_EQ(frame(), (Calls{"release"}));
}

TEST_F(PointerInputTest, APointerTakenAwayIsStillReleased) {
    struct Case {
        const char* what;
        SDL_Event press;
        SDL_Event takeAway;
        bool released;
    };
    SDL_Event background{};
    background.type = SDL_APP_WILLENTERBACKGROUND;
    const Case cases[] = {
        {"mouse leaves the window", mouseButton(SDL_MOUSEBUTTONDOWN, 400, 200),
         windowEvent(SDL_WINDOWEVENT_LEAVE), true},
        {"focus lost under the mouse", mouseButton(SDL_MOUSEBUTTONDOWN, 400, 200),
         windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), true},
        {"focus lost under a finger", finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f),
         windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), true},
        {"app sent away under a finger", finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f), background, true},
        // A finger is not a mouse: the cursor leaving says nothing about it.
        {"cursor leaves while a finger holds", finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f),
         windowEvent(SDL_WINDOWEVENT_LEAVE), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        send(c.press);
        EXPECT_EQ(frame(), (Calls{"press"}));
        send(c.takeAway);
        EXPECT_EQ(frame(), c.released ? Calls{"release"} : Calls{});
        EXPECT_EQ(input.held(), !c.released);
        input.cancel(t->pointer());
        frame();
        EXPECT_FALSE(t->pointer().isDown());
    }
    send(windowEvent(SDL_WINDOWEVENT_LEAVE));  // with nothing held there is nothing to release
    EXPECT_EQ(frame(), Calls{});
}

}  // namespace
