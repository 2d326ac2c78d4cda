#pragma once
// A grown-up at the parents' gate of a game scene: reads the three digits it asks for and taps
// them in order.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "flow/ParentGate.h"
#include "support/GameScene.h"

namespace test {

/// Taps the digits the shown gate asks for; fails the test when no gate shows.
inline void passGate(GameScene& s) {
    const game::ParentGate* gate = game::ParentGate::shown(*s.t);
    if (gate == nullptr) {
        ADD_FAILURE() << "no parents' gate to pass";
        return;
    }
    const game::ParentGate::Question digits = gate->digits();
    for (int d : digits) s.tap("GateDigit" + std::to_string(d));
}

/// The replay lines that answer question `n` (0 the first) of a run with `seed`.
inline std::string gateAnswer(int n = 0, std::uint64_t seed = 1) {
    std::string lines;
    for (int d : game::ParentGate::question(seed, n))
        lines += "tap GateDigit" + std::to_string(d) + "\n";
    return lines;
}

}  // namespace test
