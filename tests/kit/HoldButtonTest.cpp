// A button that acts only once held for its time, while its ring of dots fills: a tap, a finger
// lifted or slid off early, do nothing; a long hold acts once.

#include <gtest/gtest.h>

#include <functional>

#include "engine/World.h"
#include "kit/HoldButton.h"
#include "support/Recorder.h"
#include "support/TestEngine.h"

namespace {

using Journal = std::vector<std::string>;

// One engine with a hold button, "Yes", under the finger at (0, 0), and a recorder on "Home" that
// journals each "Ping" the button sends. The journal's size is therefore the number of times the
// button acted.
struct Held {
    // Declared before the engine so that it is destroyed after it: the recorder keeps a pointer to
    // this journal.
    Journal journal;
    test::TestEngine t;
    engine::Object* button = nullptr;
    Held() {
        t.object("Home", {-3, 2, 0}).addBehaviour<test::Recorder>(&journal, Journal{"Ping"});
        engine::Object& b = t->world().create("Yes");
        b.uiRect = engine::UiRect{{1.0f, 1.0f}};
        auto& hold = b.addBehaviour<game::HoldButton>();
        hold.target = "Home";
        hold.method = "Ping";
        button = &b;
    }
    game::HoldButton& hold() { return *button->behaviour<game::HoldButton>(); }
    int litDots() {
        int lit = 0;
        // A dot counts as lit only at full alpha. Every child of the button must be a dot with an
        // image, or this dereference fails.
        for (engine::Object* dot : button->children()) lit += dot->image->color.a == 1.0f;
        return lit;
    }
};

TEST(HoldButton, ActsOnlyOnceHeldForItsTime) {
    const struct {
        const char* what;
        std::function<void(Held&)> finger;
        int acted;
    } cases[] = {
        {"a tap",
         [](Held& h) {
             h.t.down(0, 0);
             h.t.frames(1);
             h.t.up(0, 0);
             // Longer than the hold time, so a timer that ran on after the finger left would show
             // up as an action.
             h.t.seconds(2.0);
         },
         0},
        {"let go at 1.4 s",
         [](Held& h) {
             h.t.down(0, 0);
             h.t.seconds(1.4);
             h.t.up(0, 0);
             h.t.seconds(1.0);
         },
         0},
        {"held 1.5 s",
         [](Held& h) {
             h.t.down(0, 0);
             // Just over 1.5 s, so that frame steps can't leave the hold a hair short. The finger
             // is never lifted: the action comes from the time held, not from the release.
             h.t.seconds(1.52);
         },
         1},
        {"held 5 s acts once",
         [](Held& h) {
             h.t.down(0, 0);
             // Time enough for three holds of 1.5 s, yet one press may act only once.
             h.t.seconds(5.0);
         },
         1},
        {"slid off at 1 s and back",
         [](Held& h) {
             h.t.down(0, 0);
             h.t.seconds(1.0);
             h.t.move(2, 0);
             h.t.frames(1);
             h.t.move(0, 0);
             // The finger was on the button for 2 s in all, more than 1.5 s, but sliding off threw
             // the first second away.
             h.t.seconds(1.0);
         },
         0},
        {"two holds of 1 s",
         [](Held& h) {
             for (int i = 0; i < 2; ++i) {
                 h.t.down(0, 0);
                 h.t.seconds(1.0);
                 h.t.up(0, 0);
                 // A frame between the holds lets the release be seen before the next press; the
                 // two seconds must not add up.
                 h.t.frames(1);
             }
         },
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Held h;
        h.t.frames(1);
        c.finger(h);
        EXPECT_EQ(h.journal.size(), static_cast<std::size_t>(c.acted));
    }
}

TEST(HoldButton, TheRingFillsWithTheHoldAndEmptiesWhenLetGo) {
    Held h;
    h.t.frames(1);
    ASSERT_EQ(h.button->children().size(), static_cast<std::size_t>(game::HoldButton::kDots));
    EXPECT_EQ(h.litDots(), 0);
    EXPECT_TRUE(h.button->button && h.button->button->onClick.empty()) << "a tap does nothing";
    h.t.down(0, 0);
    // Half of the 1.5 s hold, hence a progress of 0.5 and about half the dots, give or take the
    // one just being lit.
    h.t.seconds(0.75);
    EXPECT_NEAR(h.hold().progress(), 0.5f, 0.02f);
    EXPECT_NEAR(h.litDots(), game::HoldButton::kDots / 2, 1);
    h.t.up(0, 0);
    h.t.frames(1);
    EXPECT_EQ(h.litDots(), 0);
    EXPECT_EQ(h.hold().progress(), 0.0f);
}

}  // namespace
