#pragma once
// The UI toolkit's elements, drawn above the world in the 3:2 view and hit by the pointer first.
// A UI object has a rectangle (UiRect) and any mix of button, image, text and slider.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Vec3.h"

namespace engine {

/// Rectangle of a UI object, centred on its world position, in world units of the view.
struct UiRect {
    Vec2 size{1.0f, 1.0f};
};

/// One click action of a UI button: a method by name on a target object, optionally with an int.
struct ClickAction {
    std::string target;
    std::string method;
    std::optional<int> argument;
};

struct UiButton {
    bool enabled = true;
    bool interactable = true;
    std::vector<ClickAction> onClick;
};

struct UiImage {
    std::string sprite;
    Color color;
    float fill = 1.0f;  ///< horizontal fill amount, 0..1 from the left edge
    bool enabled = true;
};

/// The letters a text is drawn in: the game's own rounded ones, or plain ones for what is not
/// the game (the stand-in ads), so that a child's eye can tell the two apart.
enum class Typeface : std::uint8_t { Game, Plain };

struct UiText {
    std::string text;
    bool enabled = true;
    Color color = Color::black();
    float fontSize = 0.4f;  ///< line height in world units
    Typeface typeface = Typeface::Game;
};

/// A panel over the scene (a pop-up, the grown-ups' panels). While it shows (active and
/// enabled) it holds every press: the pointer reaches only the objects inside it, so nothing
/// beneath it or beside it takes a press, however its own buttons are laid out. Of several, the
/// one drawn last (later in hierarchy order) is on top and holds them. `onBack` is what the back
/// key does while this panel is on top.
struct UiPanel {
    bool enabled = true;
    std::vector<ClickAction> onBack;
};

struct UiSlider {
    float value = 0.0f;  ///< 0..1
    bool interactable = true;
};

}  // namespace engine
