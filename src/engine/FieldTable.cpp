#include "engine/FieldTable.h"

#include <limits>

namespace engine::fieldio {

namespace {
std::string readFloats(const nlohmann::json& j, float* out, std::size_t count, const char* what) {
    if (!j.is_array() || j.size() != count) return std::string("expected ") + what;
    for (std::size_t i = 0; i < count; ++i) {
        if (!j[i].is_number()) return std::string("expected ") + what;
        out[i] = j[i].get<float>();
    }
    return {};
}
}  // namespace

std::string read(const nlohmann::json& j, int& out, const ObjectResolver&) {
    if (!j.is_number_integer()) return "expected an integer";
    const auto v = j.get<std::int64_t>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        return "integer out of range";
    out = static_cast<int>(v);
    return {};
}

std::string read(const nlohmann::json& j, float& out, const ObjectResolver&) {
    if (!j.is_number()) return "expected a number";
    out = j.get<float>();
    return {};
}

std::string read(const nlohmann::json& j, bool& out, const ObjectResolver&) {
    if (!j.is_boolean()) return "expected true or false";
    out = j.get<bool>();
    return {};
}

std::string read(const nlohmann::json& j, std::string& out, const ObjectResolver&) {
    if (!j.is_string()) return "expected a string";
    out = j.get<std::string>();
    return {};
}

std::string read(const nlohmann::json& j, Vec3& out, const ObjectResolver&) {
    float v[3];
    if (auto e = readFloats(j, v, 3, "[x, y, z]"); !e.empty()) return e;
    out = {v[0], v[1], v[2]};
    return {};
}

std::string read(const nlohmann::json& j, Vec2& out, const ObjectResolver&) {
    float v[2];
    if (auto e = readFloats(j, v, 2, "[x, y]"); !e.empty()) return e;
    out = {v[0], v[1]};
    return {};
}

std::string read(const nlohmann::json& j, Color& out, const ObjectResolver&) {
    float v[4];
    if (auto e = readFloats(j, v, 4, "[r, g, b, a] in 0..1"); !e.empty()) return e;
    for (float c : v)
        if (c < 0.0f || c > 1.0f) return "expected [r, g, b, a] in 0..1";
    out = {v[0], v[1], v[2], v[3]};
    return {};
}

std::string read(const nlohmann::json& j, ObjectRef& out, const ObjectResolver& resolve) {
    if (j.is_null()) {
        out = {};
        return {};
    }
    if (!j.is_string()) return "expected an object name";
    ObjectRef ref = resolve(j.get<std::string>());
    if (!ref) return "no object named \"" + j.get<std::string>() + "\" in the scene";
    out = ref;
    return {};
}

}  // namespace engine::fieldio
