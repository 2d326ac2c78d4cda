#pragma once
// The methods of a behaviour class that scene data, delayed calls, tween completions and button
// messages call by name. Each class lists its own; a name not in the table is simply not there.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/NamedTable.h"

namespace engine {

class Behaviour;

/// A method called by name; a button may pass an integer argument.
struct MethodEntry {
    using Call = std::function<void(Behaviour&, std::optional<int>)>;
    std::string name;
    Call call;
};

using MethodTable = NamedTable<MethodEntry>;

/// Table entry for a parameterless method; an argument given by a button is ignored.
template <class T>
MethodTable::Entry method(std::string name, void (T::*fn)()) {
    return {std::move(name), [fn](Behaviour& b, std::optional<int>) { (static_cast<T&>(b).*fn)(); }};
}

/// Table entry for a method taking an integer (a button's argument; 0 when none is given).
template <class T>
MethodTable::Entry method(std::string name, void (T::*fn)(int)) {
    return {std::move(name),
            [fn](Behaviour& b, std::optional<int> arg) { (static_cast<T&>(b).*fn)(arg.value_or(0)); }};
}

}  // namespace engine
