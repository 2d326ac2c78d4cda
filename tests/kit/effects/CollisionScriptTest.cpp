// Cracks that burst: each crack starts its own particle systems and goes away; anything else
// that brushes the trigger stays.

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "kit/effects/CollisionScript.h"
#include "support/TestEngine.h"

namespace {

using namespace std::string_literals;

// Sweeps a trigger carrying the effect script across objects placed in its path and checks what is
// left, what plays and what was logged. The fixture builds one nozzle at x = -3 and twenty idle
// particle systems. A test places an object, moves the nozzle onto it and lets two frames run,
// then looks the object up by name and reads the log.
struct Cracks : ::testing::Test {
    test::TestEngine t;
    engine::Object* nozzle = nullptr;
    void SetUp() override {
        nozzle = &t.object("Nozzle", {-3, 0, 0}, false, true);
        nozzle->collider->is2D = true;
        nozzle->collider->trigger = true;
        nozzle->addBehaviour<game::CollisionScript>();
        for (int i = 1; i <= 20; ++i)
            t.object("crackParticle" + std::to_string(i), {}, false, false)
                .addParticles("crack", 50);
    }
    engine::Object& thing(const std::string& name, float x) {
        auto& o = t.object(name, {x, 0, 0});
        o.collider->is2D = true;
        return o;
    }
    // The lookup is dereferenced unchecked, so i must stay within the 1 to 20 that SetUp creates.
    bool playing(int i) {
        return t->find("crackParticle" + std::to_string(i))->particles()->isPlaying();
    }
    std::vector<std::string> log() { return {t->log().lines().begin(), t->log().lines().end()}; }
    void sweepTo(float x) {
        nozzle->setPosition({x, 0, 0});
        t.frames(2);
    }
};

TEST_F(Cracks, EachCrackBurstsItsOwnParticlesAndGoesAway) {
    struct Case {
        const char* crack;
        std::vector<int> bursts;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {"crack1", {1, 2}, {"Trigger Nozzle", "Trigger crack1", "crack1*******"}},
        {"crack2", {3, 4, 5}, {"Trigger Nozzle", "Trigger crack2", "crack2"}},
        {"crack6", {10, 11, 12}, {"Trigger Nozzle"s, "Trigger crack6"s}},
        {"crack11", {19, 20}, {"Trigger Nozzle"s, "Trigger crack11"s}},
    };
    float x = 0.0f;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.crack);
        thing(c.crack, x);
        // The log keeps growing from case to case, so its length before the sweep marks where this
        // crack's lines begin.
        const std::size_t before = log().size();
        sweepTo(x);
        EXPECT_EQ(t->find(c.crack), nullptr);
        for (int i : c.bursts) EXPECT_TRUE(playing(i)) << i;
        // log() returns a fresh copy on each call; one copy is kept so that both iterators below
        // belong to the same vector.
        const auto lines = log();
        EXPECT_EQ(std::vector<std::string>(lines.begin() + static_cast<long>(before), lines.end()),
                  c.lines);
        for (int i : c.bursts) t->find("crackParticle" + std::to_string(i))->particles()->stop();
        // Each new crack appears 3 units ahead of the nozzle, the same gap as the first one at 0
        // from the nozzle's start at -3.
        x += 3.0f;
    }
    // A crack name with no systems of its own yields an empty list.
    EXPECT_EQ(game::CollisionScript::particlesOf("crack12").size(), 0u);
}

TEST_F(Cracks, AnythingElseThatBrushesPastStays) {
    auto& spoon = thing("Spoon", 0.0f);
    sweepTo(0.0f);
    EXPECT_EQ(t->find("Spoon"), &spoon);
    EXPECT_EQ(log().back(), "Trigger Spoon");
    for (int i = 1; i <= 20; ++i) EXPECT_FALSE(playing(i)) << i;
}

}  // namespace
