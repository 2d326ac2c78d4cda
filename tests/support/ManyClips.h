#pragma once
// Sound banks for tests of rendering order: many clips, each costly enough to synthesise (a
// detuned chord through a filter, echoed) that a whole bank takes many times longer than one.

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/SoundBank.h"

namespace test {

/// Clips "c00", "c01", ... of `seconds` each, all one-shots.
inline engine::SoundBank manyClips(int count, double seconds) {
    std::string json = R"({"sounds": {)";
    for (int i = 0; i < count; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "c%02d", i);
        json += std::string(i == 0 ? "" : ", ") + '"' + name + R"(": {"length": )" +
                std::to_string(seconds) + R"(, "loop": false, "volume": 0.5,
            "echo": {"delay": 0.1, "feedback": 0.4, "mix": 0.3},
            "voices": [{"wave": "saw", "pitch": )" +
                std::to_string(200 + 10 * i) + R"(, "detune": 9,
                        "filter": {"type": "lowpass", "cutoff": 900, "wobble": {"rate": 3, "depth": 1}}},
                       {"wave": "noise", "gain": 0.3, "filter": {"type": "bandpass", "cutoff": 3000}}]})";
    }
    auto bank = engine::SoundBank::parse(json + "}}", "many.json");
    if (!bank) ADD_FAILURE() << bank.error();  // an empty bank would only make the test time out
    return bank ? std::move(*bank) : engine::SoundBank{};
}

/// The names of manyClips(count, ...), in order.
inline std::vector<std::string> manyClipNames(int count) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "c%02d", i);
        names.emplace_back(name);
    }
    return names;
}

}  // namespace test
