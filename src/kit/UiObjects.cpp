/*
 * Builds UI objects piece by piece: object makes the bare rectangle under its parent, and the
 * other functions then put an image, text, button or panel on it. Each assigns its element whole,
 * so a second call replaces the first, including a button's earlier click calls.
 */
#include "kit/UiObjects.h"

#include "engine/World.h"

namespace game::ui {

engine::Object& object(engine::World& world, const std::string& name, engine::Object& parent,
                       engine::Vec3 at, engine::Vec2 size) {
    engine::Object& o = world.create(name, &parent);
    o.setLocalPosition(at);
    o.uiRect = engine::UiRect{size};
    return o;
}

void image(engine::Object& o, const std::string& sprite, engine::Color colour) {
    o.image = engine::UiImage{.sprite = sprite, .color = colour};
}

void text(engine::Object& o, const std::string& text, float fontSize, engine::Color colour,
          engine::Typeface typeface) {
    o.text =
        engine::UiText{.text = text, .color = colour, .fontSize = fontSize, .typeface = typeface};
}

void button(engine::Object& o, const std::string& target, const std::string& method,
            std::optional<int> argument) {
    o.button = engine::UiButton{};
    // With no call listed, the button still exists and takes the press.
    if (!method.empty()) o.button->onClick.push_back({target, method, argument});
}

void panel(engine::Object& o, const std::string& target, const std::string& method) {
    o.panel = engine::UiPanel{.onBack = {{target, method, std::nullopt}}};
}

}  // namespace game::ui
