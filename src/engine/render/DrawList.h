#pragma once
// What one frame shows, in drawing order and in world units: the world's sprites and particle
// systems sorted as the player sees them, then the UI on top. The platform's renderer only maps
// these items to pixels, so every ordering and visibility rule lives (and is tested) here.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Color.h"
#include "engine/UiElements.h"
#include "engine/Vec3.h"
#include "engine/particles/Particle.h"

namespace engine {

class Engine;
class Object;

struct DrawItem {
    enum class Kind { Sprite, Particles, Image, Text, Slider };
    Kind kind = Kind::Sprite;
    /// The object the item comes from; like the views below, valid until the next engine frame.
    const Object* object = nullptr;
    /// Sprite name for Sprite, Particles and Image (empty Image = a plain coloured rectangle).
    std::string_view sprite;

    /// Centre of the drawn rectangle in world units, already turned about the pivot.
    Vec2 centre;
    /// Width and height in world units, never negative (mirroring is in flipX / flipY).
    Vec2 size;
    /// Where the object's position sits within the sprite (0..1), as authored.
    Vec2 pivot{0.5f, 0.5f};
    /// World rotation about the view axis, degrees counter-clockwise.
    float rotation = 0.0f;
    bool flipX = false;
    bool flipY = false;
    /// Multiplies the art; alpha is the visibility.
    Color color;
    /// Scrolling art: offset in texture sizes (wraps).
    Vec2 textureOffset;
    /// Image: horizontal fill 0..1 from the left edge. Slider: its value 0..1.
    float fill = 1.0f;

    /// World items: the sorting order and world z they were ordered by.
    int sortingOrder = 0;
    float z = 0.0f;

    /// Text: the English message, its line height in world units and its letters; `textItem`
    /// has the rest (what fills the placeholders, the alignment, its own language).
    std::string_view text;
    const UiText* textItem = nullptr;
    float fontSize = 0.0f;
    Typeface typeface = Typeface::Game;

    /// Particles: the live particles in world units, and the largest edge one can have (world
    /// units), which fixes the size the particle art is prepared at.
    const std::vector<Particle>* particles = nullptr;
    float particleSize = 0.0f;
};

class DrawList {
public:
    /// Called once per drawn frame, after the engine frame: rebuilds the list from the engine's
    /// state, reusing the storage of the previous frame.
    void build(const Engine& engine);

    /// Every item in drawing order: world items first, then UI items from uiBegin() on.
    const std::vector<DrawItem>& items() const { return items_; }
    std::size_t uiBegin() const { return uiBegin_; }
    /// The active scene's name, for finding scene art (Assets::spriteFile).
    const std::string& scene() const { return scene_; }

private:
    void addWorldItems(const Object& object, const Engine& engine);
    void addUiItems(const Object& object, const Engine& engine);

    struct SortKey {
        int sortingOrder;
        float z;
        std::uint32_t index;  // in world_, which is in hierarchy order
    };

    std::vector<DrawItem> items_;
    std::vector<DrawItem> world_;
    std::vector<DrawItem> ui_;
    std::vector<SortKey> order_;
    std::size_t uiBegin_ = 0;
    std::string scene_;
};

}  // namespace engine
