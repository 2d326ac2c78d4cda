#pragma once
// Draws one sprite of a collection at its object's transform; its alpha is its visibility.

#include <string>

#include "engine/Color.h"
#include "engine/Vec3.h"

namespace engine {

struct SpriteRenderer {
    std::string collection;  ///< art folder hint; the name alone finds the art
    std::string sprite;      ///< sprite name, e.g. "sink" or an emoji entry like "plate"
    Color color;
    int sortingOrder = 0;
    Vec2 pivot{0.5f, 0.5f};  ///< 0..1 within the sprite, (0.5, 0.5) = centre
    Vec2 size{1.0f, 1.0f};   ///< world units at scale 1
    Vec2 textureOffset;      ///< in texture widths, for scrolling art (wraps)
};

}  // namespace engine
