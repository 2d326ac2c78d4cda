#pragma once
// Which objects a drag handle's press and release work applies to, as data: by name, by tag, by
// a name with a number, or every object. Levels whose rule depends on the game state write it
// in their handle instead.

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace engine {
class Object;
}

namespace game::qualify {

using Rule = std::function<bool(const engine::Object&)>;

/// Every object qualifies.
Rule everyObject();
/// No object qualifies (a handle that only follows the finger).
Rule nothing();
/// Objects with one of these exact names.
Rule named(std::initializer_list<const char*> names);
/// Objects with this tag.
Rule tagged(std::string tag);
/// Objects named `prefix` followed by a number from `first` to `last` ("trash1" ... "trash9").
Rule numbered(std::string prefix, int first, int last);

}  // namespace game::qualify
