/*
 * Answers a 2D contact by looking up the other object's name in a fixed table of cracks and their
 * particle systems. A match destroys that object and then plays its systems in order, while other
 * names are only logged. The table is static, so the spans that particlesOf hands out stay valid
 * for the whole run.
 */
#include "kit/effects/CollisionScript.h"

#include <array>
#include <string>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "kit/Particles.h"

namespace game {

namespace {
// Only views the arrays below, which therefore need static lifetime.
struct Crack {
    std::string_view name;
    std::span<const std::string_view> particles;
};

constexpr std::string_view k1[] = {"crackParticle1", "crackParticle2"};
constexpr std::string_view k2[] = {"crackParticle3", "crackParticle4", "crackParticle5"};
constexpr std::string_view k3[] = {"crackParticle6"};
constexpr std::string_view k4[] = {"crackParticle7", "crackParticle8"};
constexpr std::string_view k5[] = {"crackParticle9"};
constexpr std::string_view k6[] = {"crackParticle10", "crackParticle11", "crackParticle12"};
constexpr std::string_view k7[] = {"crackParticle13", "crackParticle14"};
constexpr std::string_view k8[] = {"crackParticle15"};
constexpr std::string_view k9[] = {"crackParticle16"};
constexpr std::string_view k10[] = {"crackParticle17", "crackParticle18"};
constexpr std::string_view k11[] = {"crackParticle19", "crackParticle20"};

// The size is written out, so adding a row means raising the 11 as well, or the code does not
// compile.
constexpr std::array<Crack, 11> kCracks{{{"crack1", k1},
                                         {"crack2", k2},
                                         {"crack3", k3},
                                         {"crack4", k4},
                                         {"crack5", k5},
                                         {"crack6", k6},
                                         {"crack7", k7},
                                         {"crack8", k8},
                                         {"crack9", k9},
                                         {"crack10", k10},
                                         {"crack11", k11}}};
}  // namespace

std::span<const std::string_view> CollisionScript::particlesOf(std::string_view crack) {
    // Names must match in full, so "crack1" does not catch "crack10"; "crack3" yields the single
    // system crackParticle6.
    for (const Crack& c : kCracks)
        if (c.name == crack) return c.particles;
    return {};
}

void CollisionScript::onContactBegin2D(engine::Object& other) {
    engine::Log& log = engine().log();
    log.write("Trigger " + object().name());
    // The name is taken before anything goes away, and only a crack is destroyed: whatever
    // else brushes past (a tool, a hand) stays in the game.
    const std::string name = other.name();
    log.write("Trigger " + name);
    const auto bursts = particlesOf(name);
    // An empty list is the sign for "not a crack", so a row without particles would leave its
    // crack in place.
    if (bursts.empty()) return;
    engine().world().destroy(other);
    for (std::size_t i = 0; i < bursts.size(); ++i) {
        // The log line for crack1 comes before its first system plays, the one for crack2 after
        // it; the index test keeps each to once per contact.
        if (i == 0 && name == "crack1") log.write("crack1*******");
        particles::playGuarded(engine(), bursts[i]);
        if (i == 0 && name == "crack2") log.write("crack2");
    }
}

}  // namespace game
