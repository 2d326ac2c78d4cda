// The two small ad-panel behaviours: a cross-promotion panel shown on request (behind the
// parents' gate when a child's tap asks for it), and a panel that hides itself 0.95 s after each
// time it is shown.

#include <gtest/gtest.h>

#include "app/GameSetup.h"
#include "flow/ParentGate.h"
#include "support/TestEngine.h"

namespace {

struct AdPanels : ::testing::Test {
    test::TestEngine t;
    void SetUp() override {
        app::registerBehaviours(t->registry());
        ASSERT_EQ(t.useScenes({{0, "Panels", R"({"objects": [
            {"name": "Promo", "active": false, "ui": {"size": [3, 2]}, "image": {}},
            {"name": "Promoter", "behaviours": [{"class": "CrossPromotion",
                "fields": {"AdsArray": ["Promo"]}}]},
            {"name": "Flash", "active": false, "ui": {"size": [3, 2]}, "image": {},
             "behaviours": [{"class": "DisableAdUi"}]}]})"}}),
                  "");
        ASSERT_TRUE(t->scenes().loadNow(*t->scenes().entry(0)));
        t.frames(1);
    }
    engine::Object& flash() { return *t->world().findAll("Flash").front(); }
};

TEST_F(AdPanels, CrossPromotionShowsItsFirstPanel) {
    t->find("Promoter")->sendMessage("CallCrossPromoAd");
    EXPECT_NE(t->find("Promo"), nullptr);
}

TEST_F(AdPanels, ACrossPromotionAtAChildsTapAsksAGrownUpFirst) {
    t->find("Promoter")->sendMessage("askCrossPromoAd");
    const game::ParentGate* gate = game::ParentGate::shown(*t);
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate->purpose(), game::GatePurpose::CrossPromotion);
    EXPECT_EQ(t->find("Promo"), nullptr);
    for (int d : gate->current().answer()) t->find("ParentGate")->sendMessage("Digit", d);
    EXPECT_EQ(game::ParentGate::shown(*t), nullptr);
    EXPECT_NE(t->find("Promo"), nullptr);
}

TEST_F(AdPanels, EachShowingStartsAFreshWaitAndHidingEarlyEndsIt) {
    flash().setActive(true);
    t.seconds(0.9);
    EXPECT_TRUE(flash().activeSelf());
    t.seconds(0.1);
    EXPECT_FALSE(flash().activeSelf());

    flash().setActive(true);
    t.seconds(0.5);
    flash().setActive(false);  // hidden early: that wait is over
    t.seconds(0.2);
    flash().setActive(true);  // shown again: a whole 0.95 s from now
    t.seconds(0.6);
    EXPECT_TRUE(flash().activeSelf());
    t.seconds(0.4);
    EXPECT_FALSE(flash().activeSelf());
}

}  // namespace
