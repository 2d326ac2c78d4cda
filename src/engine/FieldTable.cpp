/*
 * Turns JSON values into typed field values, handing back an empty string on success and otherwise
 * a text saying what was expected. Each read overload checks the JSON type first and assigns its
 * output only once the whole value has passed, so a refused value leaves the field as it was. The
 * float, vector and colour overloads share one range check, and readArray carries the loop for the
 * vector template in the header.
 */
#include "engine/FieldTable.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

namespace engine::fieldio {

namespace {
constexpr const char* kFloatRange = "number out of range (at most 3.4e38 either way)";

// A number beyond float range would read as infinite and spread through every transform.
bool toFloat(const nlohmann::json& j, float& out) {
    const double d = j.get<double>();
    // Compared while still a double, because converting an out-of-range double to float is
    // undefined. The negated form refuses NaN as well, since every comparison with NaN is false.
    if (!(std::abs(d) <= std::numeric_limits<float>::max())) return false;
    out = static_cast<float>(d);
    return true;
}

// Can leave `out` partly filled when a later element fails, so callers pass a local array and copy
// it afterwards. For three floats, [1, 1e39, 0] fails at the second element and the error starts
// with "[1]: ".
std::string readFloats(const nlohmann::json& j, float* out, std::size_t count, const char* what) {
    if (!j.is_array() || j.size() != count) return std::string("expected ") + what;
    for (std::size_t i = 0; i < count; ++i) {
        if (!j[i].is_number()) return std::string("expected ") + what;
        if (!toFloat(j[i], out[i])) return "[" + std::to_string(i) + "]: " + kFloatRange;
    }
    return {};
}
}  // namespace

std::string readArray(
    const nlohmann::json& j, const std::function<void(std::size_t)>& resize,
    const std::function<std::string(std::size_t, const nlohmann::json&)>& readAt) {
    if (!j.is_array()) return "expected an array";
    // Comes before the loop because readAt may write straight into the slot for its index, as the
    // vector template does.
    resize(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
        std::string error = readAt(i, j[i]);
        // Prefixes add up through nested arrays: for lists of integers, [[1], [2, "x"]] gives
        // "[1]: [1]: expected an integer".
        if (!error.empty()) return "[" + std::to_string(i) + "]: " + error;
    }
    return {};
}

std::string read(const nlohmann::json& j, int& out, const ObjectResolver&) {
    // True for signed and unsigned integers alike, but 2.0 is parsed as a floating-point number
    // and refused.
    if (!j.is_number_integer()) return "expected an integer";
    constexpr auto kMin = std::numeric_limits<int>::min();
    constexpr auto kMax = std::numeric_limits<int>::max();
    // Numbers above the signed 64-bit range arrive unsigned and must not wrap round.
    const bool inRange = j.is_number_unsigned()
                             ? j.get<std::uint64_t>() <= static_cast<std::uint64_t>(kMax)
                             : j.get<std::int64_t>() >= kMin && j.get<std::int64_t>() <= kMax;
    if (!inRange) return "integer out of range (-2147483648 to 2147483647)";
    out = static_cast<int>(j.get<std::int64_t>());
    return {};
}

std::string read(const nlohmann::json& j, float& out, const ObjectResolver&) {
    if (!j.is_number()) return "expected a number";
    if (!toFloat(j, out)) return kFloatRange;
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
    // Both ends are allowed, so 0 and 1 pass, while a 0 to 255 style value such as 128 is refused.
    for (float c : v)
        if (c < 0.0f || c > 1.0f) return "expected [r, g, b, a] in 0..1";
    out = {v[0], v[1], v[2], v[3]};
    return {};
}

std::string read(const nlohmann::json& j, ObjectRef& out, const ObjectResolver& resolve) {
    // Null clears the reference on purpose, whereas a name that resolves to nothing is an error
    // and keeps the old reference.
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
