#pragma once
// Backgrounds that scroll on their own: an object sliding left and jumping back every tile, a
// sprite whose texture slides within its own rectangle, an object drifting steadily, and one
// drifting along a path that it starts again when it reaches the end.

#include "engine/Behaviour.h"
#include "engine/Vec3.h"

namespace game {

/// Slides its object left by the running time times `scrollSpeed`, jumping back every
/// `tileSizeZ` units, so a strip drawn twice over seems to scroll for ever.
class Done_BGScroller : public engine::Behaviour {
    SK_BEHAVIOUR(Done_BGScroller)
public:
    float scrollSpeed = 0.0f;    ///< world units per second
    float tileSizeZ = 0.0f;      ///< distance after which it jumps back; 0 keeps it still
    engine::Vec3 startPosition;  ///< world position at start

    void onStart() override;
    void onUpdate() override;
    const engine::FieldTable& fields() const override;
};

/// Scrolls its sprite's art sideways within the sprite's rectangle (a sky seen through a
/// window), and starts the particle systems "collision" and "partical1" above the scene. Being
/// disabled puts the art back where it was found, so it never stays scrolled.
class bgScrollling : public engine::Behaviour {
    SK_BEHAVIOUR(bgScrollling)
public:
    float speed = 0.0f;        ///< texture widths per second
    engine::Vec2 savedOffset;  ///< the texture offset found at start

    void onStart() override;
    void onUpdate() override;
    void onDisable() override;
    const engine::FieldTable& fields() const override;
};

/// Moves its object along its own axes by `speed` times `direction` per second, for ever.
class ScrollScript : public engine::Behaviour {
    SK_BEHAVIOUR(ScrollScript)
public:
    engine::Vec2 speed{3.0f, 0.0f};
    engine::Vec2 direction{-1.0f, 0.0f};

    void onUpdate() override;
    const engine::FieldTable& fields() const override;
};

/// Carries its object from where it started along `velocity`, and back to the start every
/// `distance` units, so a balloon that floats off the top comes up again from below. Time counts
/// from its own start, so the path always begins at the start whenever the scene opens.
class DriftLoop : public engine::Behaviour {
    SK_BEHAVIOUR(DriftLoop)
public:
    engine::Vec2 velocity;       ///< world units per second
    float distance = 0.0f;       ///< path length before it starts again; 0 keeps it still
    engine::Vec3 startPosition;  ///< world position at start

    void onStart() override;
    void onUpdate() override;
    const engine::FieldTable& fields() const override;

private:
    double startTime_ = 0.0;
};

}  // namespace game
