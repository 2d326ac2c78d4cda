#pragma once
// The fields of a behaviour class that scene data may set, by name. Object references are given
// by object name in the data and resolved once every object of the scene exists.

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Color.h"
#include "engine/ObjectRef.h"
#include "engine/Vec3.h"

namespace engine {

class Behaviour;

/// Resolves an object name from scene data into a reference; empty when no such object exists.
using ObjectResolver = std::function<ObjectRef(const std::string& name)>;

class FieldTable {
public:
    /// Sets the field from JSON; returns an error text (what was expected) or an empty string.
    using Setter =
        std::function<std::string(Behaviour&, const nlohmann::json&, const ObjectResolver&)>;
    struct Entry {
        std::string name;
        Setter set;
    };

    FieldTable() = default;
    FieldTable(std::initializer_list<Entry> entries) : entries_(entries) {}

    const Entry* find(std::string_view name) const {
        for (const auto& e : entries_)
            if (e.name == name) return &e;
        return nullptr;
    }
    const std::vector<Entry>& entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
};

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
    return {std::move(name), [member](Behaviour& b, const nlohmann::json& j, const ObjectResolver& r) {
                return fieldio::read(j, static_cast<T&>(b).*member, r);
            }};
}

}  // namespace engine
