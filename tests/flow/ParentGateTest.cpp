// The parents' gate over the real menu: the right digits let "Rate" through once; a wrong digit,
// the close button, a tap beside the panel, the back key and 20 s without a touch each renew or
// close it with nothing opened; nothing below takes a press while it shows and the game's time
// goes on; the questions come from the run's seed.

#include <gtest/gtest.h>

#include <functional>

#include "engine/Application.h"
#include "flow/MainMenu.h"
#include "flow/ParentGate.h"
#include "support/GameScene.h"
#include "support/GrownUp.h"

namespace {

using game::ParentGate;

// The real menu with "Rate" tapped, so that the gate shows.
struct Menu {
    Menu() {
        s.t.seconds(0.5);
        s.tap("Rate");
        if (gate() == nullptr || gate()->purpose() != game::GatePurpose::StorePage)
            ADD_FAILURE() << "\"Rate\" did not ask the gate for the store page";
    }
    test::GameScene s{0};
    const std::vector<std::string>& opened() { return s.t->app().openedUrls(); }
    ParentGate* gate() { return ParentGate::shown(*s.t); }
    void tapAt(float x, float y) {
        s.t.down(x, y);
        s.t.frames(1);
        s.t.up(x, y);
        s.t.frames(1);
    }
    void tapDigit(int d) { s.tap("GateDigit" + std::to_string(d)); }
    int wrongDigit() { return (gate()->digits()[0] + 1) % 10; }
    std::string progress() { return s.object("GateProgress").text->text; }
};

TEST(ParentGate, AGrownUpWhoTapsTheDigitsGetsTheStorePageOnce) {
    Menu m;
    test::GameScene& s = m.s;
    EXPECT_EQ(s.object("GateTitle").text->text, "Ask a grown-up");
    const ParentGate::Question q = m.gate()->digits();
    EXPECT_EQ(q, ParentGate::question(1, 0)) << "the run's first question";
    const char* words[] = {"zero", "one", "two",   "three", "four",
                           "five", "six", "seven", "eight", "nine"};
    EXPECT_EQ(s.object("GateQuestion").text->text,
              std::string("Tap ") + words[q[0]] + ", " + words[q[1]] + ", " + words[q[2]]);
    m.tapDigit(q[0]);
    m.tapDigit(q[1]);
    EXPECT_EQ(m.progress(), std::to_string(q[0]) + "  " + std::to_string(q[1]) + "  _");
    EXPECT_TRUE(m.opened().empty()) << "not before the third digit";
    m.tapDigit(q[2]);
    EXPECT_EQ(m.gate(), nullptr);
    const std::string store = s.t->findBehaviour<game::MainMenu>("MainMenu")->storePage;
    EXPECT_EQ(m.opened(), std::vector<std::string>{store});
    s.t.seconds(1.0);
    EXPECT_EQ(m.opened().size(), 1u) << "once";
    EXPECT_TRUE(s.object("Play").tapButton->enabled) << "the menu is back as it was";
}

TEST(ParentGate, EveryOtherWayOutClosesOrRenewsItAndOpensNothing) {
    const struct {
        const char* what;
        std::function<void(Menu&)> act;
        bool stillShown;
        bool newQuestion;
    } cases[] = {
        {"a wrong first digit", [](Menu& g) { g.tapDigit(g.wrongDigit()); }, true, true},
        {"a wrong digit after a right one",
         [](Menu& g) {
             const ParentGate::Question q = g.gate()->digits();
             g.tapDigit(q[0]);
             g.tapDigit(q[2]);
         },
         true, true},
        {"the close button", [](Menu& g) { g.s.tap("GateClose"); }, false, false},
        {"a tap beside the panel", [](Menu& g) { g.tapAt(-4.0f, 2.0f); }, false, false},
        {"a near miss on the panel", [](Menu& g) { g.tapAt(0.0f, -1.15f); }, true, false},
        {"the back key",
         [](Menu& g) {
             g.s.t->app().pressBackKey();
             g.s.t.frames(2);
         },
         false, false},
        {"19.9 s without a touch", [](Menu& g) { g.s.t.seconds(19.9); }, true, false},
        {"20 s without a touch", [](Menu& g) { g.s.t.seconds(20.05); }, false, false},
        {"a touch at 15 s, then 19.9 s more",
         [](Menu& g) {
             g.s.t.seconds(15.0);
             g.tapAt(0.0f, -1.15f);
             g.s.t.seconds(19.9);
         },
         true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Menu m;
        const ParentGate::Question before = m.gate()->digits();
        c.act(m);
        EXPECT_EQ(m.gate() != nullptr, c.stillShown);
        if (m.gate() != nullptr) {
            EXPECT_EQ(m.gate()->digits() != before, c.newQuestion);
            if (c.newQuestion) {
                EXPECT_EQ(m.progress(), "_  _  _");
            }
        }
        EXPECT_TRUE(m.opened().empty());
        m.s.t.seconds(1.6);
        EXPECT_NEAR(m.s.object("pop").position().x, 10.6f, 1e-3f) << "no exit pop-up";
    }
}

TEST(ParentGate, NothingBelowTakesAPressAndTheGamesTimeGoesOn) {
    Menu m;
    test::GameScene& s = m.s;
    const float dropY = s.object("drop").position().y;
    const double time = s.t->time().now();
    m.tapAt(0.0f, -0.35f);  // "Play", under the panel
    EXPECT_EQ(s.t->scenes().activeIndex(), 0);
    EXPECT_NE(m.gate(), nullptr);
    m.tapAt(-3.9f, -2.3f);  // "PrivacyPolicies", beside the panel: the gate closes, nothing opens
    EXPECT_EQ(m.gate(), nullptr);
    EXPECT_EQ(s.t->find("Policy"), nullptr);
    EXPECT_FALSE(s.t->paused());
    EXPECT_GT(s.t->time().now(), time);
    EXPECT_NE(s.object("drop").position().y, dropY) << "the drop glides on";
}

TEST(ParentGate, QuestionsFollowTheRunsSeedAndChangeEachTime) {
    EXPECT_EQ(ParentGate::question(1, 0), ParentGate::question(1, 0));
    EXPECT_NE(ParentGate::question(1, 0), ParentGate::question(1, 1));
    EXPECT_NE(ParentGate::question(1, 0), ParentGate::question(2, 0));
    for (int n = 0; n < 50; ++n) {
        const ParentGate::Question q = ParentGate::question(7, n);
        EXPECT_TRUE(q[0] != q[1] && q[1] != q[2] && q[0] != q[2]) << "three different digits";
    }
    Menu m;
    m.s.tap("GateClose");
    m.s.tap("Rate");
    ASSERT_NE(m.gate(), nullptr);
    EXPECT_EQ(m.gate()->digits(), ParentGate::question(1, 1)) << "the next question of the run";
}

}  // namespace
