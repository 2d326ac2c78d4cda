/*
 * Builds the predicates that decide which objects a handle works on; each returned rule owns the
 * data it compares with.
 */
#include "kit/drag/Qualify.h"

#include <charconv>

#include "engine/Object.h"

namespace game::qualify {

Rule everyObject() {
    return [](const engine::Object&) { return true; };
}

Rule nothing() {
    return [](const engine::Object&) { return false; };
}

Rule named(std::initializer_list<const char*> names) {
    // Copied into strings because the initializer list's array does not outlive the call, while
    // the rule does.
    std::vector<std::string> list(names.begin(), names.end());
    return [list](const engine::Object& o) {
        for (const auto& n : list)
            if (o.name() == n) return true;
        return false;
    };
}

Rule tagged(std::string tag) {
    return [tag = std::move(tag)](const engine::Object& o) { return o.tag() == tag; };
}

Rule numbered(std::string prefix, int first, int last) {
    return [prefix = std::move(prefix), first, last](const engine::Object& o) {
        const std::string& name = o.name();
        // Requiring at least one character after the prefix also makes reading *begin below valid.
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0)
            return false;
        int n = 0;
        const char* begin = name.data() + prefix.size();
        const char* end = name.data() + name.size();
        auto [p, ec] = std::from_chars(begin, end, n);
        // For "trash" with 1 to 9, "trash7" passes; "trash07" starts with a zero, "trash7b" stops
        // before the end and "trash12" is out of range.
        return ec == std::errc() && p == end && *begin != '0' && n >= first && n <= last;
    };
}

}  // namespace game::qualify
