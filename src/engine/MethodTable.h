#pragma once
// The methods of a behaviour class that scene data, delayed calls, tween completions and button
// messages call by name. Each class lists its own; a name not in the table is simply not there.
//
// Code names a method by its member pointer (`invoke(&Level1::TapOff, 2.2f)`), so a renamed
// method fails to build instead of failing silently; the table maps the pointer to the name that
// the scheduler, the tweens and the scene data use. List entries with SK_METHOD, which takes the
// name from the member itself, so the two cannot disagree.

#include <any>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/NamedTable.h"
#include "engine/Routine.h"

namespace engine {

class Behaviour;

/// A method called by name; a button may pass an integer argument.
struct MethodEntry {
    using Call = std::function<void(Behaviour&, std::optional<int>)>;
    std::string name;
    Call call;
    std::any member;  ///< the member function pointer, for naming a method in code
};

using MethodTable = NamedTable<MethodEntry>;

/// Table entry for a parameterless method; an argument given by a button is ignored.
template <class T>
MethodTable::Entry method(std::string name, void (T::*fn)()) {
    return {std::move(name), [fn](Behaviour& b, std::optional<int>) { (static_cast<T&>(b).*fn)(); },
            fn};
}

/// Table entry for a method taking an integer (a button's argument; 0 when none is given).
template <class T>
MethodTable::Entry method(std::string name, void (T::*fn)(int)) {
    return {
        std::move(name),
        [fn](Behaviour& b, std::optional<int> arg) { (static_cast<T&>(b).*fn)(arg.value_or(0)); },
        fn};
}

/// Table entry for a step routine: calling it by name starts the routine it returns, the way a
/// delayed call or a button message starts one.
template <class T>
MethodTable::Entry method(std::string name, Routine (T::*fn)()) {
    return {std::move(name),
            [fn](Behaviour& b, std::optional<int>) {
                T& self = static_cast<T&>(b);
                self.startRoutine((self.*fn)());
            },
            fn};
}

/// The name under which the table lists this member function, or nullptr.
template <class Fn>
const std::string* nameOf(const MethodTable& table, Fn fn) {
    for (const auto& e : table.entries())
        if (const Fn* listed = std::any_cast<Fn>(&e.member); listed != nullptr && *listed == fn)
            return &e.name;
    return nullptr;
}

}  // namespace engine

/// A method-table entry named after the member: SK_METHOD(Level1, TapOff).
#define SK_METHOD(Class, member) ::engine::method(#member, &Class::member)
