// The corner's page for the children, on the real menu behind the gate: Easy play, Less motion
// and the daily limit turn as they read and are kept as the grown-ups' choices (Start again
// leaves them; Forget everything takes them, and the game moves as it did again); children come,
// are chosen and go.

#include "flow/ChildrenCorner.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "engine/SettingsStore.h"
#include "engine/UiElements.h"
#include "engine/text/Texts.h"
#include "flow/ScreenTime.h"
#include "flow/play/KeyPlay.h"
#include "kit/Motion.h"
#include "support/GameScene.h"
#include "support/GrownUp.h"

namespace {

// Reaches the children's page from the menu through the parents' gate, taps its buttons and
// compares what the label says, what the settings hold and what the game then does. Each test gets
// a new fixture and so a new game in scene 0. A test that needs a child with progress writes
// Level2Lock straight into the settings, as no level is played here.
struct ChildrenPage : ::testing::Test {
    test::GameScene s{0};
    // The gate has to be passed before the corner's buttons can be tapped. A failed ASSERT in a
    // helper leaves only the helper, so the calling test still runs on.
    void open() {
        s.t.seconds(0.5);
        s.tap("ParentsButton");
        test::passGate(s);
        s.tap("CornerChildren");
        ASSERT_NE(s.t->find("KidsEasyPlay"), nullptr);
    }
    // The label as drawn in English: its message with its numbers put in.
    std::string label(const std::string& name) {
        // The element keeps its message and its arguments apart, so the bare text would lack the
        // numbers.
        const engine::UiText& t = *s.object(name).text;
        return engine::Texts::format(t.text, t.args);
    }
    // The value is that of the child now playing: the same name can read 1 for one child and 0 for
    // another.
    int key(const std::string& k) { return s.t->settings().getInt(k); }
};

TEST_F(ChildrenPage, EachSwitchTurnsAsItReadsAndIsKept) {
    open();
    const struct {
        const char* button;
        const char* key;
        const char* on;
        const char* off;
    } switches[] = {
        {"KidsEasyPlay", "EasyPlay", "Easy play: on", "Easy play: off"},
        {"KidsLessMotion", "LessMotion", "Less motion: on", "Less motion: off"},
    };
    for (const auto& w : switches) {
        SCOPED_TRACE(w.button);
        EXPECT_EQ(label(w.button), w.off);
        s.tap(w.button);
        EXPECT_EQ(label(w.button), w.on);
        EXPECT_EQ(key(w.key), 1);
        s.tap(w.button);
        EXPECT_EQ(label(w.button), w.off);
        EXPECT_EQ(key(w.key), 0);
    }
    // The loop left both switches off, so this tap turns Less motion on again, this time to see
    // its effect on the game.
    s.tap("KidsLessMotion");
    EXPECT_TRUE(s.t->calmMotion());
    EXPECT_NE(game::KeyPlay::of(*s.t), nullptr) << "Easy play, once on, made the player";

    // The daily limit goes round the choices and back to none.
    EXPECT_EQ(label("KidsDailyPlay"), "Daily play: no limit");
    // Six taps make the full round: from no limit to 10, up to 60, and from 60 back to 0, which
    // has a wording of its own instead of "0 minutes".
    for (const int minutes : {10, 20, 30, 45, 60, 0}) {
        s.tap("KidsDailyPlay");
        EXPECT_EQ(key("DailyMinutes"), minutes);
        EXPECT_EQ(game::ScreenTime::of(*s.t)->dailyMinutes(), minutes);
        EXPECT_EQ(label("KidsDailyPlay"),
                  minutes > 0 ? "Daily play: " + std::to_string(minutes) + " minutes"
                              : "Daily play: no limit");
    }
    s.tap("KidsBack");
    EXPECT_EQ(s.t->find("KidsEasyPlay"), nullptr);
    EXPECT_NE(s.t->find("CornerMusic"), nullptr) << "back on the corner's first page";
}

TEST_F(ChildrenPage, StartAgainKeepsThemAndForgetEverythingTakesThem) {
    open();
    s.tap("KidsEasyPlay");
    s.tap("KidsLessMotion");
    s.tap("KidsDailyPlay");
    // An opened level stands beside the three choices, so Start again has something to clear as
    // well as something to leave.
    s.t->settings().setInt("Level2Lock", 1);
    s.tap("KidsBack");
    s.tap("CornerStartAgain");
    s.tap("CornerSureYes");
    EXPECT_EQ(key("Level2Lock"), 0);
    // Each switch is stored as 1 when on, so a sum of 2 means both were kept.
    EXPECT_EQ(key("EasyPlay") + key("LessMotion"), 2);
    EXPECT_EQ(key("DailyMinutes"), 10);
    s.tap("CornerForget");
    // The same button confirms Start again and Forget everything; what goes depends on the one
    // tapped before it.
    s.tap("CornerSureYes");
    s.t.frames(2);
    // The keys themselves must be gone, not just set to 0.
    EXPECT_TRUE(s.t->settings().values().empty());
    EXPECT_FALSE(s.t->calmMotion());
    EXPECT_EQ(game::ScreenTime::of(*s.t)->dailyMinutes(), 0);
}

TEST_F(ChildrenPage, AddsChoosesAndRemovesChildrenAfterAskingFirst) {
    // Set before the page opens, so this progress belongs to the first child.
    s.t->settings().setInt("Level2Lock", 1);
    open();
    EXPECT_EQ(s.t->find("KidsRemove"), nullptr) << "one child: nobody to remove";
    s.tap("KidsAdd");
    EXPECT_NE(s.t->find("KidsChild2"), nullptr);
    EXPECT_EQ(label("KidsNote"),
              "A new child plays now, from level 1, with a picture of their own.");
    EXPECT_EQ(key("Level2Lock"), 0);
    EXPECT_NE(s.t->find("ChildButton"), nullptr) << "the menu shows who plays";
    // Now the two children differ in both values: the first has level 2 open and Easy play off,
    // the second the reverse. Each check below can therefore tell whose values are read.
    s.tap("KidsEasyPlay");
    s.tap("KidsChild1");
    EXPECT_EQ(key("Level2Lock"), 1);
    EXPECT_EQ(label("KidsEasyPlay"), "Easy play: off") << "the switches are the child's own";

    // The child removed is the one now playing, here the first, chosen just above.
    s.tap("KidsRemove");
    EXPECT_EQ(s.object("KidsSureAnimal").image->sprite, "catFace") << "whose levels go";
    s.tap("KidsSureNo");
    EXPECT_EQ(s.t->find("KidsSure"), nullptr);
    EXPECT_EQ(key("Level2Lock"), 1);
    s.tap("KidsRemove");
    s.tap("KidsSureYes");
    EXPECT_EQ(s.t->find("KidsChild2"), nullptr);
    EXPECT_EQ(s.t->find("KidsRemove"), nullptr);
    EXPECT_EQ(label("KidsEasyPlay"), "Easy play: on") << "the second child plays on";
    // The open level went with the first child and did not pass to the second.
    EXPECT_EQ(key("Level2Lock"), 0);
    s.tap("KidsBack");
    EXPECT_EQ(s.t->find("ChildButton"), nullptr);
}

}  // namespace
