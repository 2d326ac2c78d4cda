#pragma once
// Reading the game's data files (scenes, build list, sounds, particle presets, ad settings): whole
// files, regular files only, and JSON whose every failure is one line naming the file, and for a
// syntax error the line and column ("data/sounds.json:3:12: not valid JSON (...)").

#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/LoadResult.h"

namespace engine {

/// Reads the whole file; fails with "<file>: cannot be read (<why>)", a directory or a pipe in
/// the file's place included, which must not hang or half-read.
LoadResult<std::string> readDataFile(const std::filesystem::path& file);
/// Parses JSON text read from `source`; fails with "<source>:<line>:<column>: not valid JSON
/// (<why>)". Every parser failure counts, numbers too large for a double included.
LoadResult<nlohmann::json> parseJson(std::string_view text, const std::string& source);
/// readDataFile, then parseJson.
LoadResult<nlohmann::json> readJsonFile(const std::filesystem::path& file);

}  // namespace engine
