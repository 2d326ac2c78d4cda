#pragma once
// The fields of a behaviour class that scene data may set, by name. Object references are given
// by object name in the data and resolved once every object of the scene exists.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/Color.h"
#include "engine/NamedTable.h"
#include "engine/ObjectRef.h"
#include "engine/Vec3.h"

namespace engine {

class Behaviour;

/// Resolves an object name from scene data into a reference; empty when no such object exists.
using ObjectResolver = std::function<ObjectRef(const std::string& name)>;

/// A field set from scene data; the setter returns an error text (what was expected) or "".
struct FieldEntry {
    using Setter =
        std::function<std::string(Behaviour&, const nlohmann::json&, const ObjectResolver&)>;
    std::string name;
    Setter set;
};

using FieldTable = NamedTable<FieldEntry>;

namespace fieldio {
std::string read(const nlohmann::json& j, int& out, const ObjectResolver&);
std::string read(const nlohmann::json& j, float& out, const ObjectResolver&);
std::string read(const nlohmann::json& j, bool& out, const ObjectResolver&);
std::string read(const nlohmann::json& j, std::string& out, const ObjectResolver&);
std::string read(const nlohmann::json& j, Vec3& out, const ObjectResolver&);
std::string read(const nlohmann::json& j, Vec2& out, const ObjectResolver&);
std::string read(const nlohmann::json& j, Color& out, const ObjectResolver&);
std::string read(const nlohmann::json& j, ObjectRef& out, const ObjectResolver&);

/// Reads a JSON array: `resize` is given its length, then `readAt` each element in order. The
/// first failing element's error comes back prefixed with its index; a non-array is refused.
std::string readArray(const nlohmann::json& j, const std::function<void(std::size_t)>& resize,
                      const std::function<std::string(std::size_t, const nlohmann::json&)>& readAt);

template <class T>
std::string read(const nlohmann::json& j, std::vector<T>& out, const ObjectResolver& resolve) {
    std::vector<T> values;
    std::string error = readArray(
        j, [&](std::size_t n) { values.resize(n); },
        [&](std::size_t i, const nlohmann::json& e) { return read(e, values[i], resolve); });
    if (error.empty()) out = std::move(values);
    return error;
}
}  // namespace fieldio

/// Table entry for a data member of a behaviour class.
template <class T, class M>
FieldTable::Entry field(std::string name, M T::*member) {
    return {std::move(name),
            [member](Behaviour& b, const nlohmann::json& j, const ObjectResolver& r) {
                return fieldio::read(j, static_cast<T&>(b).*member, r);
            }};
}

}  // namespace engine
