// "Less motion" on the real levels, each played by its own walkthrough: no burst goes wider
// than the item it celebrates, no confetti rains, the sunburst never turns, the earned star does
// not fly, the pulses and the rings swell a third as much, and each level ends with the game
// state and settings its walkthrough has.

#include "kit/Motion.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Replay.h"
#include "engine/SettingsStore.h"
#include "engine/particles/ParticlePresets.h"
#include "engine/particles/ParticleSystem.h"
#include "flow/GameStateDump.h"
#include "kit/Celebration.h"
#include "kit/Pulse.h"
#include "support/GameRun.h"
#include "support/GameScene.h"
#include "support/Walkthrough.h"

namespace {

struct LessMotion : ::testing::Test {};

// Each level is played twice: first by its walkthrough, whose end dump is the reference, then in a
// fresh scene with less motion on, from the level's replay file. The second run is measured after
// each frame and judged once the replay is over.
TEST_F(LessMotion, EveryLevelPlaysTheSameWithSmallBurstsNoRainAndAStillSunburst) {
    for (const test::LevelScene& level : test::kLevelScenes) {
        SCOPED_TRACE(level.scene);
        test::Walkthrough walkthrough(level.index, level.scene, level.leaving);
        const test::Dump expected = walkthrough.play().end;
        test::GameScene s{level.index};
        game::motion::setLessMotion(*s.t, true);

        // Every scale as the scene has it before anything moves.
        std::map<engine::ObjectId, float> rest;
        s.t->world().forEach([&rest](engine::Object& o) { rest[o.id()] = o.localScale().x; });
        const engine::ParticlePresets& presets = *s.t->assets().particles();
        // These only grow, so one bad frame anywhere in the level is enough to fail it. The swell
        // is a ratio to the scale at rest and starts at 1, so an object that shrinks leaves it
        // alone.
        float widestBurst = 0.0f, mostSwell = 1.0f, sunTurn = 0.0f, starFlight = 0.0f;
        int burstsSeen = 0, rain = 0;
        const auto watch = [&] {
            s.t->world().forEachActive([&](engine::Object& o) {
                if (const engine::ParticleSystem* p = o.particles()) {
                    const engine::ParticlePreset* preset = p->preset(&presets);
                    // The return ends the visit to this object, not the walk over the scene: an
                    // object whose particles loop or have no preset takes no part in the measures
                    // below either.
                    if (preset == nullptr || preset->looping) return;
                    if (o.parent() != nullptr && o.parent()->name() == "Celebration")
                        rain += static_cast<int>(p->particles().size());
                    for (const engine::Particle& particle : p->particles()) {
                        widestBurst =
                            std::max(widestBurst, (particle.position - o.position()).length());
                        ++burstsSeen;
                    }
                }
                // Objects made after the scales were noted are not in the map and are skipped; so
                // is a scale of zero, which could not be divided by.
                if (const auto it = rest.find(o.id()); it != rest.end() && it->second > 0.0f)
                    mostSwell = std::max(mostSwell, o.localScale().x / it->second);
                if (o.name() == "Glow") sunTurn = std::max(sunTurn, std::abs(o.localRotation().z));
                if (o.name() == game::celebration::kStar) {
                    const engine::Vec3 at = o.position();
                    const engine::Vec2 rest = game::celebration::kStarPlace;
                    starFlight = std::max(starFlight, std::hypot(at.x - rest.x, at.y - rest.y));
                }
            });
        };

        std::ifstream in(test::replayPath(std::string(level.scene) + ".replay"));
        const engine::ReplayScript script = engine::parseReplay(in, level.scene);
        ASSERT_EQ(script.error, "");
        engine::ReplayPlayer player(*s.t, {.runFrame = [&] { return s.t.frames(1), watch(), true; },
                                           .dump = {},
                                           .screenshot = {}});
        ASSERT_EQ(player.play(script, level.scene), "");

        // The count goes up for each particle in each frame, so its size means little; it proves
        // that there was a burst for the limits below to judge.
        EXPECT_GT(burstsSeen, 0);
        EXPECT_LE(widestBurst, engine::kCalmBurstReach + 1e-4f);
        EXPECT_EQ(rain, 0);
        EXPECT_EQ(sunTurn, 0.0f);
        EXPECT_EQ(starFlight, 0.0f) << "the earned star is at its place at once";
        // With a pulse scale of 1.3, say, the limit would be 1.1 plus the rounding allowance.
        EXPECT_LE(mostSwell, 1.0f + (game::kPulseScale - 1.0f) / 3.0f + 1e-4f);

        nlohmann::ordered_json state;
        game::dumpGameState(*s.t, state);
        // Dumped and parsed again to turn the ordered object into a plain one, as two ordered
        // objects compare equal only with their keys in the same order.
        EXPECT_EQ(nlohmann::json::parse(state["gameManager"].dump()), expected.gameManager());
        nlohmann::json settings(s.t->settings().values());
        // The setting must be on, a missing key counting as 0; it is then taken out, since the
        // walkthrough's settings are expected without it.
        EXPECT_EQ(settings.value(game::motion::kLessMotionKey, 0), 1);
        settings.erase(game::motion::kLessMotionKey);
        EXPECT_EQ(settings, expected.json()["settings"]);
    }
}

}  // namespace
