#pragma once
// Floating-point numbers as text, the same on every platform: the shortest digits that read back
// as the same value (how the dump, the log and the replays write game time and positions), and
// reading such text back. The standard <charconv> does it where the C++ library has its
// floating-point conversions; the browser's lacks them, and there the game's own
// (NumberTextFallback.h) give the same results. Integers need none of this: std::from_chars.

#include <charconv>

namespace engine {

/// Writes `value` into [first, last) as to_chars does: the shortest text that reads back.
std::to_chars_result writeNumber(char* first, char* last, float value);
std::to_chars_result writeNumber(char* first, char* last, double value);
/// Reads a number at `first` as from_chars does (no leading '+' or space, no hexadecimal).
std::from_chars_result readNumber(const char* first, const char* last, float& value);
std::from_chars_result readNumber(const char* first, const char* last, double& value);

}  // namespace engine
