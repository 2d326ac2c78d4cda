/*
 * Reads the number off a name by scanning from its end.
 */
#include "kit/NumberedName.h"

#include <charconv>

namespace game {

int trailingNumber(std::string_view name) {
    // For "stain12" the scan stops at 5, leaving "12"; seven digits or more give 0, so `n` cannot
    // overflow.
    std::size_t start = name.size();
    while (start > 0 && name[start - 1] >= '0' && name[start - 1] <= '9') --start;
    if (start == name.size() || name.size() - start > 6) return 0;  // no digit, or absurdly many
    int n = 0;
    std::from_chars(name.data() + start, name.data() + name.size(), n);
    return n;
}

}  // namespace game
