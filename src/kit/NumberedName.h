#pragma once
// Names built from a prefix and a number ("stain3", "utensil7") and read back: the levels find
// their numbered objects this way, and a spot's partners share its number ("buble3" on "stain3").

#include <string>
#include <string_view>

namespace game {

/// `prefix` followed by `number`: numberedName("stain", 3) is "stain3".
inline std::string numberedName(std::string_view prefix, int number) {
    return std::string(prefix) + std::to_string(number);
}

/// The number written at the end of `name` ("utensil7" gives 7), or 0 when it ends in no digit.
int trailingNumber(std::string_view name);

}  // namespace game
