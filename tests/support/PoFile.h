#pragma once
// Reads a translators' catalogue (.po or .pot) as far as the tests need: each message's English
// and its translation, escapes undone.

#include <filesystem>
#include <map>
#include <string>

namespace test {

/// English -> translation ("" where none is written), the header left out. A line the reader
/// does not understand fails the calling test.
std::map<std::string, std::string> readPoFile(const std::filesystem::path& file);

}  // namespace test
