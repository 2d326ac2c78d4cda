#pragma once
// A grown-up at the parents' gate of a game scene: works out the sum it asks and taps the
// answer's digits in order.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "flow/ParentGate.h"
#include "support/GameScene.h"

namespace test {

/// Taps the answer to the shown gate's question; fails the test when no gate shows.
inline void passGate(GameScene& s) {
    const game::ParentGate* gate = game::ParentGate::shown(*s.t);
    if (gate == nullptr) {
        ADD_FAILURE() << "no parents' gate to pass";
        return;
    }
    for (int d : gate->current().answer()) s.tap("GateDigit" + std::to_string(d));
}

/// The replay lines that answer question `n` (0 the first) of a run with `seed`.
inline std::string gateAnswer(int n = 0, std::uint64_t seed = 1) {
    std::string lines;
    for (int d : game::ParentGate::question(seed, n).answer())
        lines += "tap GateDigit" + std::to_string(d) + "\n";
    return lines;
}

}  // namespace test
