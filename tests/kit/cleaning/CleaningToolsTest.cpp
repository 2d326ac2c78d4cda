// The cleaning tools: how their working ends change the spots, step by step, with their sounds;
// how a held tool shows its markers, sprays and goes back; what the water jet may switch off.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "kit/NumberedName.h"
#include "kit/cleaning/CleaningTools.h"
#include "kit/cleaning/RubbingContacts.h"
#include "kit/cleaning/WaterCollider.h"
#include "support/TestEngine.h"

namespace {

using game::numberedName;

// Five spots of each kind in a row, 2 units apart, their markers, the drops and the tool sounds.
struct Worktop : ::testing::Test {
    test::TestEngine t;

    // Sets the start of a wash: stains fully there, foam and bubbles at alpha 0, and the hint
    // arrow, the drop and the five markers unseen.
    void SetUp() override {
        t.loadSounds();
        for (const char* s : {"BrushSound", "SpraySound"}) {
            auto& a = t.object(s, {}, false, false).addAudio();
            a.clip = s;
            a.loop = true;
        }
        for (const char* p : {"soapP", "watr"}) t.object(p, {}, false, false).addParticles(p, 12);
        t.object("Arrow", {0, 3, 0}, true, false).sprite->color = engine::Color::white(0.0f);
        t.object("drop1", {0, -3, 0}, true, false).sprite->color = engine::Color::white(0.0f);
        // Stain, foam and bubbles of one number lie on the same point, so a working end put there
        // meets all three and its own rules must pick the right one. The foam is named support but
        // tagged S.
        for (int i = 1; i <= 5; ++i) {
            spot("stain", i, "stain", 1.0f);
            spot("support", i, "S", 0.0f);
            spot("buble", i, "buble", 0.0f);
            t.object(numberedName("Arrow", i), at(i) + engine::Vec3{0, 1, 0}, true, false)
                .sprite->color = engine::Color::white(0.0f);
        }
    }

    // Number 1 lies at x -5, number 3 at -1 and number 5 at 3.
    static engine::Vec3 at(int i) { return {-7.0f + 2.0f * static_cast<float>(i), 0, 0}; }

    engine::Object& spot(const char* prefix, int i, const char* tag, float alpha) {
        auto& o = t.object(numberedName(prefix, i), at(i));
        o.setTag(tag);
        o.sprite->color = engine::Color::white(alpha);
        o.collider->trigger = false;
        return o;
    }
    engine::Object& obj(const std::string& name) { return *t->find(name); }
    float alpha(const std::string& name) { return obj(name).sprite->color.a; }
    void setAlpha(const std::string& name, float a) {
        obj(name).sprite->color = engine::Color::white(a);
    }
    bool playing(const std::string& name) { return obj(name).audio->isPlaying(); }

    /// A working end: a small trigger, parked away from every spot until a test moves it.
    template <class Contact>
    engine::Object& workingEnd(const std::string& name, engine::Object* tool = nullptr) {
        // Only the tool helper runs a frame to start its behaviour; after this one the test must
        // run a frame itself before it moves the end onto a spot.
        auto& o = t.object(name, {0, -6, 0}, false, true, tool);
        o.collider->size = {0.4f, 0.4f, 1.0f};
        o.addBehaviour<Contact>();
        return o;
    }
    /// A tool the finger can hold, with its handle (started).
    template <class Handle>
    engine::Object& tool(const std::string& name, engine::Vec3 where = {0, 2, 0}) {
        auto& o = t.object(name, where);
        o.sprite->sortingOrder = 30;
        o.collider->trigger = false;
        o.addBehaviour<Handle>();
        t.frames(1);
        return o;
    }
    std::vector<float> markers() {
        std::vector<float> shown;
        for (int i = 1; i <= 5; ++i) shown.push_back(alpha(numberedName("Arrow", i)));
        return shown;
    }
};

// ---- the working ends, one physics step at a time ----

TEST_F(Worktop, EachWorkingEndTakesItsNumberOfStepsToFinishASpot) {
    struct Case {
        std::function<engine::Object&(Worktop&)> make;
        std::string spot;
        float start;
        int steps;
        float end;
    };
    // The step counts follow from the size of one step. A stain loses 0.052: after nine steps it
    // is at 0.532, after ten at 0.48, past the 0.5 where scrubbing ends. Bubbles gain 0.04, so 25
    // steps make 1. Foam gains 0.03: 33 steps give 0.99, and the 34th ends at 1.02.
    const Case cases[] = {
        {[](Worktop& w) -> engine::Object& {
             return w.workingEnd<game::BrushColliderS>("BrushCollider");
         },
         "stain1", 1.0f, 10, 0.48f},
        {[](Worktop& w) -> engine::Object& {
             return w.workingEnd<game::Brush2Collider>("Brush2Collider");
         },
         "buble1", 0.0f, 25, 1.0f},
        {[](Worktop& w) -> engine::Object& {
             return w.workingEnd<game::CleanerCollider>("CleanerCollider");
         },
         "support1", 0.0f, 34, 1.02f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spot);
        engine::Object& end = c.make(*this);
        setAlpha(c.spot, c.start);
        t.frames(1);  // the contact behaviour starts
        end.setPosition(at(1));
        int changes = 0;
        // The spot's collider going off ends the loop; the limit of 100 steps keeps a spot that
        // never finishes from hanging the test.
        for (int step = 0; step < 100 && obj(c.spot).collider->enabled; ++step) {
            const float before = alpha(c.spot);
            t->physics().step();
            changes += alpha(c.spot) != before;
        }
        EXPECT_EQ(changes, c.steps);
        EXPECT_NEAR(alpha(c.spot), c.end, 1e-5f);
        EXPECT_FALSE(obj(c.spot).collider->enabled) << "a finished spot no longer reacts";
        if (c.spot == "buble1") {
            EXPECT_GT(alpha(c.spot), 1.0f) << "just above 1: its marker goes out";
        }
        t->world().destroy(end);
        t.frames(1);
    }
}

// Sixty steps of water on spot 2, traced: the first takes 0.1 from the stain, 0.48 to 0.38, and
// the other 59 take 0.02 each, down to -0.8. It reaches zero at step 20, or 21 through rounding.
// The drop gains 0.054 in each of those 59 steps and ends near 3.19, far above a full alpha of 1.
TEST_F(Worktop, TheWaterRinsesAStainAndItsBubblesAndLeavesDropsPastOne) {
    auto& jet = workingEnd<game::WaterCollider>("SprayCollider");
    setAlpha("stain2", 0.48f);  // as the brush left it
    setAlpha("buble2", 25 * 0.04f + 1e-6f);
    setAlpha("support2", 1.02f);
    // Finished spots have their colliders off, so the water must reach this foam and these bubbles
    // by way of the stain, the one of the three it can still touch.
    obj("support2").collider->enabled = false;
    obj("buble2").collider->enabled = false;
    t.frames(1);
    jet.setPosition(at(2));
    int stainSteps = 0, bubbleSteps = 0;
    for (int step = 1; step <= 60; ++step) {
        t->physics().step();
        if (stainSteps == 0 && alpha("stain2") <= 0.0f) stainSteps = step;
        if (bubbleSteps == 0 && alpha("buble2") <= 0.0f) bubbleSteps = step;
    }
    EXPECT_GE(stainSteps, 20);
    EXPECT_LE(stainSteps, 21);
    EXPECT_EQ(bubbleSteps, 22) << "the first step only splashes the stain";
    EXPECT_NEAR(alpha("stain2"), 0.38f - 59 * 0.02f, 1e-4f) << "no stopping rule of its own";
    EXPECT_NEAR(alpha("drop1"), 59 * 0.054f, 1e-4f) << "drops are not clamped";
    // The foam washes away with its bubbles on screen; its alpha keeps the cleaner's record.
    EXPECT_FLOAT_EQ(obj("support2").localScale().x, 0.0f);
    EXPECT_FLOAT_EQ(alpha("support2"), 1.02f);
    EXPECT_FLOAT_EQ(alpha("buble1"), 0.0f) << "only the stain's own bubbles thin";
    EXPECT_EQ(t->log().lines().back(), "ehehheh");
}

// Everything on point 3 overlaps the jet: the foam and bubble spots must lose their colliders,
// while the spray that carries the jet, the towel and the second brush must keep theirs.
TEST_F(Worktop, TheWaterSwitchesOffFoamAndBubbleSpotsButNothingTheLevelStillNeeds) {
    auto& spray = tool<game::WaterDrag>("Spray", at(3));
    auto& jet = workingEnd<game::WaterCollider>("SprayCollider", &spray);
    jet.setLocalPosition({0, 0, 0});  // on the spray's own body, as in the scene
    auto& towel = t.object("Towel", at(3));
    auto& brush = t.object("Brush2", at(3));
    t.frames(1);
    for (int k = 0; k < 3; ++k) t->physics().step();
    EXPECT_FALSE(obj("support3").collider->enabled);
    EXPECT_FALSE(obj("buble3").collider->enabled);
    EXPECT_TRUE(spray.collider->enabled);
    EXPECT_TRUE(towel.collider->enabled);
    EXPECT_TRUE(brush.collider->enabled);
}

// Two near misses, each with one thing wrong: the first brush stands on a proper stain but its
// object has another name, the second has the right name but its stain has lost the tag. Neither
// may scrub or sound.
TEST_F(Worktop, OnlyTheirOwnObjectAndTheirOwnSpotsCount) {
    auto& misnamed = workingEnd<game::BrushColliderS>("Handle");
    auto& brush = workingEnd<game::BrushColliderS>("BrushCollider");
    t.frames(1);
    misnamed.setPosition(at(1));
    brush.setPosition(at(2));
    obj("stain2").setTag("Untagged");
    for (int k = 0; k < 5; ++k) t->physics().step();
    EXPECT_FLOAT_EQ(alpha("stain1"), 1.0f);
    EXPECT_FLOAT_EQ(alpha("stain2"), 1.0f);
    EXPECT_FLOAT_EQ(alpha("buble2"), 0.0f);
    EXPECT_FALSE(playing("BrushSound"));
}

TEST_F(Worktop, TheBrushSoundsOnlyWhileItScrubs) {
    auto& brush = workingEnd<game::BrushColliderS>("BrushCollider");
    t.frames(1);
    brush.setPosition(at(1));
    t->physics().step();
    EXPECT_TRUE(playing("BrushSound"));
    EXPECT_EQ(t->log().lines().back(), "ehehheh");
    brush.setPosition({0, -6, 0});
    t->physics().step();
    EXPECT_FALSE(playing("BrushSound")) << "off the stain: silent at once";
    brush.setPosition(at(1));
    t->physics().step();
    EXPECT_TRUE(playing("BrushSound")) << "back on: scrubbing again";
    // Scrubbing from 1 steps from 0.532 to 0.48 and never lands on 0.5, so the border is set by
    // hand. At exactly 0.5 the brush has stopped, though the table in the next test still has the
    // marker lit while dragging.
    setAlpha("stain1", 0.5f);
    t->physics().step();
    EXPECT_FALSE(playing("BrushSound")) << "a stain at 0.5 is done";
    EXPECT_FLOAT_EQ(alpha("stain1"), 0.5f);
}

// ---- holding a tool ----

TEST_F(Worktop, AHeldToolShowsWhichSpotsStillNeedIt) {
    struct Case {
        std::function<engine::Object&(Worktop&)> make;
        std::string spots;
        std::vector<float> alphas;
        std::vector<float> onPress;
        std::vector<float> onDrag;
        std::string sound;
        std::string particles;
    };
    // Just above 1, as 25 steps of the second brush leave it. Beside the exact 1.0 in the Brush2
    // row it shows that a drag puts the marker out only past 1.
    const float full = 25 * 0.04f + 1e-6f;  // a finished bubble spot
    // The alphas sit on both sides of each border. On the press the second brush marks only spots
    // at 0 or below, but while dragged also those up to 1; with the first brush a stain at 0.48 is
    // lit on the press and dark on the drag. The cleaner and the water expect the same markers
    // both times.
    const Case cases[] = {
        {[](Worktop& w) -> engine::Object& { return w.tool<game::BrushDrag>("Brush"); },
         "stain",
         {1.0f, 0.6f, 0.5f, 0.48f, -0.1f},
         {1, 1, 1, 1, 0},
         {1, 1, 1, 0, 0},
         "",
         ""},
        {[](Worktop& w) -> engine::Object& { return w.tool<game::Brush2Drag>("Brush2"); },
         "buble",
         {0.0f, 0.5f, 1.0f, full, -0.2f},
         {1, 0, 0, 0, 1},
         {1, 1, 1, 0, 1},
         "",
         ""},
        {[](Worktop& w) -> engine::Object& { return w.tool<game::CleanerDrag>("Cleaner"); },
         "support",
         {0.0f, 0.99f, 1.0f, 1.02f, 0.5f},
         {1, 1, 1, 0, 1},
         {1, 1, 1, 0, 1},
         "SpraySound",
         "soapP"},
        {[](Worktop& w) -> engine::Object& { return w.tool<game::WaterDrag>("Spray"); },
         "buble",
         {full, 0.3f, 0.0f, -0.01f, -0.5f},
         {1, 1, 1, 0, 0},
         {1, 1, 1, 0, 0},
         "SpraySound",
         "watr"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spots);
        // No working end is made here, so the alphas stay as set and a change in the markers comes
        // from the press, the drag or the lift.
        for (int i = 1; i <= 5; ++i) setAlpha(numberedName(c.spots, i), c.alphas[i - 1]);
        engine::Object& held = c.make(*this);
        t.down(0.2f, 2);
        t.frames(1);
        EXPECT_EQ(markers(), c.onPress);
        EXPECT_EQ(held.sprite->sortingOrder, 250);
        if (!c.sound.empty()) {
            EXPECT_TRUE(playing(c.sound));
        }
        if (!c.particles.empty()) {
            EXPECT_TRUE(obj(c.particles).particles()->isPlaying());
        }
        // The finger took hold 0.2 right of the middle, so at x 1.2 it has the tool at 1.0.
        t.move(1.2f, 0.5f);
        t.frames(1);
        EXPECT_EQ(markers(), c.onDrag);
        EXPECT_NEAR(held.position().x, 1.0f, 1e-4f);
        EXPECT_FLOAT_EQ(held.position().z, 0.0f);
        t.up(1.2f, 0.5f);
        t.frames(1);
        EXPECT_EQ(markers(), (std::vector<float>{0, 0, 0, 0, 0}));
        t.seconds(game::drag::kGlideHome);
        EXPECT_FLOAT_EQ(held.position().x, 0.0f);
        EXPECT_FLOAT_EQ(held.position().y, 2.0f);
        EXPECT_EQ(held.sprite->sortingOrder, 30);
        EXPECT_EQ(obj("Arrow").sprite->color, engine::Color::white(0.0f));
        if (!c.sound.empty()) {
            EXPECT_FALSE(playing(c.sound));
        }
        if (!c.particles.empty()) {
            EXPECT_FALSE(obj(c.particles).particles()->isPlaying());
        }
        t->world().destroy(held);
        t.frames(1);
    }
}

TEST_F(Worktop, AnotherObjectWithAToolsHandleIsOnlyLiftedAndPaused) {
    auto& mop = tool<game::BrushDrag>("Mop");
    // A slow tween as a gauge: growing to twice the size over ten seconds, it is still under way
    // when the test ends, so a scale that stands still means a pause.
    t->tweens().scale(mop, {.to = {2, 2, 1}, .time = 10.0f});
    t.frames(2);
    t.down(0.2f, 2);
    t.frames(1);
    EXPECT_EQ(mop.sprite->sortingOrder, 250);
    const float held = mop.localScale().x;
    t.frames(2);
    EXPECT_FLOAT_EQ(mop.localScale().x, held) << "paused while held";
    EXPECT_EQ(markers(), (std::vector<float>{0, 0, 0, 0, 0}));
    t.move(2.2f, 1);
    t.frames(1);
    t.up(2.2f, 1);
    t.frames(1);
    EXPECT_NEAR(mop.position().x, 2.0f, 1e-4f) << "not sent back";
    EXPECT_EQ(mop.sprite->sortingOrder, 250);
    const float grown = mop.localScale().x;
    t.frames(2);
    EXPECT_GT(mop.localScale().x, grown) << "its tweens go on";
}

// The sound and the foam go separate ways: picking up starts the spray sound and leaving a foam
// spot ends it, but a new spot afterwards brings foam without sound.
TEST_F(Worktop, TheCleanerFallsSilentOffAFoamSpotUntilPickedUpAgain) {
    auto& cleaner = tool<game::CleanerDrag>("Cleaner");
    auto& nozzle = workingEnd<game::CleanerCollider>("CleanerCollider", &cleaner);
    nozzle.setLocalPosition({-0.4f, -0.4f, 0});
    t.frames(1);
    auto holdOver = [&](engine::Vec3 p) {  // the nozzle over p
        // Undoes two offsets: the nozzle sits 0.4 left of and below the cleaner's middle, and the
        // finger holds the cleaner 0.2 right of it. For spot 1 at x -5 the finger goes to (-4.4,
        // 0.4), which puts the cleaner at (-4.6, 0.4) and the nozzle on the spot.
        t.move(p.x + 0.4f + 0.2f, p.y + 0.4f);
        t.frames(3);
    };
    t.down(0.2f, 2);
    t.frames(1);
    EXPECT_TRUE(playing("SpraySound"));
    holdOver(at(1));
    EXPECT_TRUE(playing("SpraySound"));
    const float foamed = alpha("support1");
    EXPECT_GT(foamed, 0.0f);
    holdOver({0, 3, 0});
    EXPECT_FALSE(playing("SpraySound")) << "the nozzle left the foam spot";
    holdOver(at(2));
    EXPECT_FALSE(playing("SpraySound")) << "not again until picked up anew";
    EXPECT_GT(alpha("support2"), 0.0f) << "the foam still comes";
    t.up(0.2f, 2);
    t.frames(1);
    // The second press is aimed at the cleaner's home, so the glide must be over first.
    t.seconds(game::drag::kGlideHome);
    t.down(0.2f, 2);
    t.frames(1);
    EXPECT_TRUE(playing("SpraySound"));
}

}  // namespace
