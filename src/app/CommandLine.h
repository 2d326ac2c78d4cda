#pragma once
// The game's command-line options; parsing never exits, it reports what was wrong.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    bool headless = false;
    std::string scene = "0";  ///< build index or scene name
    std::string dataDir;      ///< "" = the platform's per-user folder
    std::string gameData;     ///< "" = the data folder installed beside the binary
    std::string replay;       ///< "" = none, "-" = standard input
    std::optional<long> frames;
    float dt = 1.0f / 60.0f;
    std::uint64_t seed = 1;
    bool seedGiven = false;  ///< --seed was on the command line
    bool render = false;
    std::string dumpState;
    std::string screenshot;
    bool online = true;
    bool log = false;
    bool mute = false;
    /// The system asks for less motion: "Less motion" is on unless a grown-up set it otherwise.
    bool reducedMotion = false;
    /// Today, as 20270105 for --date 2027-01-05; 0 for the system's calendar (a headless run
    /// without --date plays on a fixed day, kHeadlessDate, so that it repeats exactly).
    int date = 0;
    std::string ads = "fill";  ///< how the stand-in ad networks behave
    std::string lang;          ///< the language for this run; "" = the corner's, or the device's
    bool help = false;
    bool version = false;
};

/// The day a headless run without --date plays on: 1 January 2000.
inline constexpr int kHeadlessDate = 20000101;

struct ParseResult {
    Options options;
    std::string error;  ///< one line, "" when the arguments were good
};

ParseResult parseCommandLine(const std::vector<std::string>& args);
/// The text of --help.
std::string usage();

}  // namespace app
