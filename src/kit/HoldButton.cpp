/*
 * Times a press and draws its progress as a ring of dots, then sends one message when the ring is
 * full. The dots are made once, as children, and afterwards only change their alpha. A press
 * stores the start tick, updates work out the elapsed share from it, and a release, a slide off
 * the button or disabling ends the hold with no message.
 */
#include "kit/HoldButton.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Engine.h"
#include "engine/Pointer.h"
#include "engine/World.h"
#include "kit/UiObjects.h"

namespace game {

namespace {
constexpr float kDotSize = 0.2f;
constexpr float kGap = 0.14f;  // between the button's edge and the ring
constexpr float kUnlit = 0.3f;
}  // namespace

void HoldButton::onCreate() {
    engine::Object& o = object();
    if (!o.uiRect) return;
    if (!o.button) o.button = engine::UiButton{};
    o.button->onClick.clear();  // a tap does nothing: only the full ring acts
    // The ring follows the button's shape, round or long, starting at the top and going clockwise.
    const engine::Vec2 half{o.uiRect->size.x / 2 + kGap, o.uiRect->size.y / 2 + kGap};
    for (int i = 0; i < kDots; ++i) {
        // Dot 0 sits at the top (sine 0, cosine 1) and dot 4 of 16 at the right, a quarter turn
        // on.
        const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kDots;
        engine::Object& dot =
            ui::object(engine().world(), o.name() + "Ring" + std::to_string(i), o,
                       {half.x * std::sin(a), half.y * std::cos(a), 0}, {kDotSize, kDotSize});
        ui::image(dot, "holdDot", engine::Color::white(0.0f));
    }
}

void HoldButton::show(float progress) {
    progress_ = progress;
    const std::string ring = object().name() + "Ring";
    // Counts matching dots in child order, not by the number in their names. At progress 0.5, dots
    // 0 to 7 of 16 are lit and the rest stay dim.
    int i = 0;
    for (engine::Object* dot : object().children()) {
        if (!dot->image || dot->name().rfind(ring, 0) != 0) continue;
        const bool lit = progress > 0.0f && static_cast<float>(i) < progress * kDots;
        dot->image->color.a = progress <= 0.0f ? 0.0f : (lit ? 1.0f : kUnlit);
        ++i;
    }
}

void HoldButton::onPress() {
    holding_ = true;
    since_ = engine().time().ticks();
    // Just above zero, because zero hides the ring: dot 0 lights and the others show dim at once.
    show(0.001f);
}

void HoldButton::onRelease() {
    holding_ = false;
    show(0.0f);
}

void HoldButton::onDisable() {
    holding_ = false;
    show(0.0f);
}

void HoldButton::onUpdate() {
    if (!holding_) return;
    const engine::Pointer& pointer = engine().pointer();
    // A finger that slid off lets the ring go, as a lift would.
    if (!pointer.isDown() || pointer.hitTest(pointer.screenPosition()) != &object())
        return onRelease();
    // The floor keeps a `seconds` of zero from dividing by zero.
    const float done = static_cast<float>(engine::toSeconds(engine().time().ticks() - since_)) /
                       std::max(seconds, 0.01f);
    if (done < 1.0f) return show(std::max(done, 0.001f));
    // Cleared before the message goes out, so one press sends it once, however long the finger
    // stays.
    holding_ = false;
    show(0.0f);
    engine().sendMessage(target, method, std::nullopt, "held button \"" + object().name() + "\"");
}

const engine::FieldTable& HoldButton::fields() const {
    using engine::field;
    static const engine::FieldTable table{field("target", &HoldButton::target),
                                          field("method", &HoldButton::method),
                                          field("seconds", &HoldButton::seconds)};
    return table;
}

}  // namespace game
