#pragma once
// Text from outside (a replay line, a name in a data file, a folder's path) echoed in a message or
// kept in the log: control bytes would break the one-line message or drive the terminal, and bytes
// that are not UTF-8 cannot go into JSON, so both are shown escaped.

#include <string>
#include <string_view>

namespace engine {

/// True when the text is well-formed UTF-8 (no overlong forms, no surrogates, nothing above
/// U+10FFFF), which is what JSON needs.
bool isValidUtf8(std::string_view text);
/// The text with every byte that is not part of a well-formed UTF-8 character written as \xNN;
/// the rest unchanged.
std::string validUtf8(std::string_view text);
/// validUtf8, and every control byte (below 0x20, and 0x7f) written as \xNN too. Escaping twice
/// changes nothing more.
std::string printable(std::string_view text);

}  // namespace engine
