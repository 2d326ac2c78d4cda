#pragma once
// Runs the real game binary headless on the real data, the way a player's walkthrough or a
// hostile file would reach it, and reads back what it wrote.

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace test {

struct RunResult {
    int status;
    std::string output;  ///< standard error and output together
};

/// What a run may take before it is stopped or refused.
struct RunLimits {
    int seconds = 120;     ///< then it ends as a failure (status 124) instead of holding the suite
    long fileBlocks = -1;  ///< >= 0: writes past this many 512-byte blocks fail, as on a full disk
};

/// Runs `sparkle-kitchen --headless --game-data <build>/data <args>`.
RunResult runGame(const std::string& args, const RunLimits& limits = {});
/// Runs one command (a shell command line without `;`, `&&` or pipes), its output kept, within
/// `limits`.
RunResult runCommand(const std::string& command, const RunLimits& limits = {});

/// The whole file as bytes ("" when it cannot be read).
std::string slurp(const std::filesystem::path& path);

/// A state dump read back, with lookups by object name.
class Dump {
public:
    explicit Dump(const std::filesystem::path& file);
    const nlohmann::json& json() const { return json_; }
    /// The first dumped object with that name; fails the test and returns null when there is none.
    const nlohmann::json& object(const std::string& name) const;
    /// True when an object of that name is in the dump.
    bool has(const std::string& name) const;
    const nlohmann::json& gameManager() const { return json_["gameManager"]; }
    /// True when the log holds this exact line.
    bool logged(const std::string& line) const;

private:
    nlohmann::json json_;
};

/// The walkthrough replay of that name in tests/replays/.
std::string replayPath(const std::string& name);

/// That walkthrough's text with a `dump` of the state into `dump` just before its first line
/// `line` (say "tap Next"), so the scene is seen as it was before the tap leaves it; fails the
/// test when the replay has no such line.
std::string withDumpBefore(const std::string& replay, const std::string& line,
                           const std::filesystem::path& dump);

}  // namespace test
