/*
 * Moves backgrounds each frame, by placing the object or by shifting its sprite's texture. Three
 * of the behaviours compute their place afresh from the clock through repeat, so frame errors do
 * not add up; ScrollScript instead adds a step scaled by the frame's duration. Where a start
 * position is needed, onStart saves it before the updates build on it.
 */
#include "kit/effects/Scrollers.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/NumberText.h"
#include "engine/particles/ParticleSystem.h"

namespace game {

namespace {
// `value` wrapped into [0, length). A length of 0 (or a broken one) wraps everything to 0, so
// the object stays where it started instead of vanishing to a position that is not a number.
float repeat(double value, float length) {
    // The negated comparison also catches a length that is not a number, which a test for "at most
    // 0" would let through.
    if (!(length > 0.0f) || !std::isfinite(length) || !std::isfinite(value)) return 0.0f;
    // Rounding down keeps negative values in range as well: -1 with length 4 becomes -1 + 4 = 3.
    const double wrapped = value - std::floor(value / length) * length;
    // Narrowing to float can round up to length itself, so callers may receive exactly length.
    return std::clamp(static_cast<float>(wrapped), 0.0f, length);
}

// Gives empty text when the number cannot be written into the buffer.
std::string shortest(float value) {
    std::array<char, 32> text{};
    auto [end, ec] = engine::writeNumber(text.data(), text.data() + text.size(), value);
    return ec == std::errc() ? std::string(text.data(), end) : std::string();
}
}  // namespace

void Done_BGScroller::onStart() {
    startPosition = object().position();
}

void Done_BGScroller::onUpdate() {
    // With speed 2 and tile size 10, 12 seconds give 24, which wraps to 4 units left of the start.
    const float along = repeat(engine().time().now() * scrollSpeed, tileSizeZ);
    object().setPosition({startPosition.x - along, startPosition.y, startPosition.z});
}

const engine::FieldTable& Done_BGScroller::fields() const {
    static const engine::FieldTable table{
        engine::field("scrollSpeed", &Done_BGScroller::scrollSpeed),
        engine::field("tileSizeZ", &Done_BGScroller::tileSizeZ)};
    return table;
}

void bgScrollling::onStart() {
    if (object().sprite) savedOffset = object().sprite->textureOffset;
    for (const char* name : {"collision", "partical1"}) {
        engine::Object* o = engine().find(name);
        // Each name is checked separately, so a missing one does not keep the other from playing.
        if (o == nullptr || o->particles() == nullptr) continue;
        o->particles()->sortingOrder = 50;
        o->particles()->play();
    }
}

void bgScrollling::onUpdate() {
    float x = repeat(engine().time().now() * speed, 1.0f);
    if (x >= 1.0f) x = 0.0f;  // a hair below 1 rounded up
    engine().log().write("X1 :" + shortest(x));
    if (object().sprite) object().sprite->textureOffset = {x, 0.0f};
}

void bgScrollling::onDisable() {
    if (object().sprite) object().sprite->textureOffset = savedOffset;
}

const engine::FieldTable& bgScrollling::fields() const {
    static const engine::FieldTable table{engine::field("speed", &bgScrollling::speed)};
    return table;
}

void ScrollScript::onUpdate() {
    const float dt = engine().time().deltaTime();
    const engine::Vec2 step{speed.x * direction.x * dt, speed.y * direction.y * dt};
    // Along the object's own axes: a turned object drifts the way it faces.
    const float r = object().rotation().z * std::numbers::pi_v<float> / 180.0f;
    const engine::Vec3 p = object().position();
    // Rotates the step by the object's angle: at 90 degrees a step of (-3, 0) becomes (0, -3).
    object().setPosition({p.x + step.x * std::cos(r) - step.y * std::sin(r),
                          p.y + step.x * std::sin(r) + step.y * std::cos(r), p.z});
}

const engine::FieldTable& ScrollScript::fields() const {
    static const engine::FieldTable table{engine::field("speed", &ScrollScript::speed),
                                          engine::field("direction", &ScrollScript::direction)};
    return table;
}

void DriftLoop::onStart() {
    startPosition = object().position();
    startTime_ = engine().time().now();
}

void DriftLoop::onUpdate() {
    const double speed = std::hypot(velocity.x, velocity.y);
    // Without speed there is no direction, and the divisions below would be by zero.
    if (!(speed > 0.0)) return;
    // Velocity (3, 4) has speed 5; after 3 s with distance 10, 15 wraps to 5, an offset of (3, 4).
    const double along = repeat((engine().time().now() - startTime_) * speed, distance);
    const float x = static_cast<float>(velocity.x / speed * along);
    const float y = static_cast<float>(velocity.y / speed * along);
    object().setPosition({startPosition.x + x, startPosition.y + y, startPosition.z});
}

const engine::FieldTable& DriftLoop::fields() const {
    static const engine::FieldTable table{engine::field("velocity", &DriftLoop::velocity),
                                          engine::field("distance", &DriftLoop::distance)};
    return table;
}

}  // namespace game
