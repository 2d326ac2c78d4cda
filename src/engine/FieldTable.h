#pragma once
// The fields of a behaviour class that scene data may set, by name. Object references are given
// by object name in the data and resolved once every object of the scene exists.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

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

template <class T>
std::string read(const nlohmann::json& j, std::vector<T>& out, const ObjectResolver& resolve) {
    if (!j.is_array()) return "expected an array";
    std::vector<T> values(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
        std::string error = read(j[i], values[i], resolve);
        if (!error.empty()) return "[" + std::to_string(i) + "]: " + error;
    }
    out = std::move(values);
    return {};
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
