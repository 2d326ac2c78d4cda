#pragma once
// The methods of a behaviour class that scene data, delayed calls, tween completions and button
// messages call by name. Each class lists its own; a name not in the table is simply not there.

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Behaviour;

class MethodTable {
public:
    using Call = std::function<void(Behaviour&, std::optional<int>)>;
    struct Entry {
        std::string name;
        Call call;
    };

    MethodTable() = default;
    MethodTable(std::initializer_list<Entry> entries) : entries_(entries) {}

    /// The entry with that exact name, or nullptr.
    const Entry* find(std::string_view name) const {
        for (const auto& e : entries_)
            if (e.name == name) return &e;
        return nullptr;
    }
    const std::vector<Entry>& entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
};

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
