#pragma once
// How the stand-in ad networks behave: how long they take to start and to load, whether they
// fill, fail or never answer. data/ads.json holds one set of values per mode, and the command
// line picks the mode (--ads fill|fail|slow|primary-fail|off).

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/LoadResult.h"

namespace game::sdk {

/// One network's behaviour in a mode.
struct NetworkSettings {
    bool answers = true;     ///< false: it never answers its initialisation (nothing starts)
    bool initFails = false;  ///< its initialisation reports a failure
    double initSeconds = 0.5;
    double loadSeconds = 1.0;  ///< latency of every load
    bool fills = true;         ///< loads succeed (false: they fail with "no fill")
};

struct AdConfig {
    std::string mode = "fill";
    NetworkSettings primary;
    NetworkSettings secondary{.initSeconds = 0.8, .loadSeconds = 1.2};
    /// How long a rewarded video plays before it earns its reward.
    double rewardedSeconds = 5.0;
    /// The secondary network's placements and their formats ("interstitial" or "rewarded").
    std::map<std::string, std::string> secondaryPlacements{{"Interstitial_Android", "interstitial"},
                                                           {"Rewarded_Android", "rewarded"}};

    /// The modes the command line offers, in the order --help lists them.
    static const std::vector<std::string>& modes();
    /// What each mode means, with the built-in timings.
    static AdConfig preset(const std::string& mode);
    /// The preset of `mode` with the values `file` gives for it (a missing file gives none).
    /// The whole file is checked, every mode's entry included, whichever mode runs; a failure
    /// names the file and the field.
    static engine::LoadResult<AdConfig> load(const std::filesystem::path& file,
                                             const std::string& mode);
};

}  // namespace game::sdk
