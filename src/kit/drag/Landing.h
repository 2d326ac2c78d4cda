#pragma once
// What a successful drop does to the item it lands, as data. PublicEventDrag::land carries it out
// in this order: the handle is removed (so no release follows), the item's tweens stop (the pulse
// ends), it is re-parented, snapped, given its sorting order, scaled back, its effects play and
// the hint arrow hides, with the level's own cues after it. Each step goes on when an object it
// names is missing, so a level's chain never stops on a cosmetic lookup.

#include <optional>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Vec3.h"

namespace game {

struct Landing {
    bool stopTweens = true;
    std::string parent;                 ///< name of the new parent; "" keeps the parent
    std::optional<engine::Vec3> local;  ///< snap position relative to the parent
    std::optional<engine::Vec3> world;  ///< snap position in world units
    std::optional<int> sortingOrder;
    /// x and y of the scale tween that undoes the pulse (linear, z kept); none for no tween.
    std::optional<engine::Vec2> scaleTo = engine::Vec2{1.0f, 1.0f};
    float scaleTime = 0.4f;
    std::vector<std::string> effects;  ///< sounds and particle systems, played in this order
    /// How the hint arrow is hidden; none leaves it as it is.
    std::optional<engine::Color> hideArrow = engine::Color::black(0.0f);
    /// The level's other cue sprites, hidden right after the hint arrow and in its colour.
    std::vector<std::string> cues;
};

}  // namespace game
