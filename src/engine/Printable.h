#pragma once
// Text from outside (a replay line, a name in a data file) echoed in a message: control bytes
// would break the one-line message or drive the terminal, so they are shown escaped.

#include <string>
#include <string_view>

namespace engine {

/// The text with every control byte (below 0x20, and 0x7f) written as \xNN; the rest unchanged,
/// so escaping twice changes nothing more.
std::string printable(std::string_view text);

}  // namespace engine
