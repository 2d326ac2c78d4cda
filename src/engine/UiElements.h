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

/// Where a text's lines sit in its box: centred, or against the side where a reader's lines begin
/// (the left, or the right in a right-to-left language).
enum class TextAlign : std::uint8_t { Centre, Start };

/// A text a grown-up reads is its English message; it is drawn in the game's language (see
/// text/Texts.h), with `args` filling the message's placeholders ("Version %s").
struct UiText {
    std::string text;
    std::vector<std::string> args;
    bool enabled = true;
    Color color = Color::black();
    float fontSize = 0.4f;  ///< line height in world units
    Typeface typeface = Typeface::Game;
    TextAlign align = TextAlign::Centre;
    /// The language the text is written in when it is not the game's (a language's own name in
    /// the list of languages): drawn as that language is, and never translated. "" for the
    /// game's.
    std::string language;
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
