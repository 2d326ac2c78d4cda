#pragma once
// Reading the game's data files (scenes, build list, sounds, particle presets): whole files,
// regular files only, and JSON whose every failure is one line naming the file.

#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

/// Why `file` is not a readable regular file ("no such file", "it is a directory", ...), or ""
/// when it is one. A directory or a pipe in place of a data file must not hang or half-read.
std::string whyNotAFile(const std::filesystem::path& file);
/// Reads the whole file; returns "" or "<file>: cannot be read (<why>)".
std::string readDataFile(const std::filesystem::path& file, std::string& contents);
/// Parses JSON text read from `source`; returns "" or "<source>: not valid JSON (<why>)". Every
/// parser failure counts, numbers too large for a double included.
std::string parseJson(std::string_view text, const std::string& source, nlohmann::json& out);
/// readDataFile, then parseJson.
std::string readJsonFile(const std::filesystem::path& file, nlohmann::json& out);

}  // namespace engine
