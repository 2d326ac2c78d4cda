#pragma once
// Writing a run's outputs (state dumps, screenshots) whole, with every failure reported: a full
// disk shows up only when the last bytes are flushed, so closing is checked too. An output is
// opened as the player's files are: a pipe or a device in its place is refused at once, so a run
// never waits for a reader that never comes.

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

/// Writes `bytes` to `file`, replacing it; returns "" or "<file>: cannot write the <what> (<why>)".
std::string writeOutputFile(const std::filesystem::path& file, std::string_view bytes,
                            std::string_view what);

}  // namespace engine
