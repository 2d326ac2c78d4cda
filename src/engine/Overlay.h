#pragma once
// Something that covers the whole screen and holds the game paused while it shows, as a
// full-screen ad does on a phone. While one is shown the engine runs none of the game's frame
// (no starts, physics, pointer calls, updates, delayed calls, routines, tweens or particles) and
// game time stands still; each frame it hands the overlay the pointer presses and the frame's
// duration instead, and still draws everything, the overlay's own objects on top.

#include "engine/Time.h"
#include "engine/Vec3.h"

namespace engine {

class Overlay {
public:
    virtual ~Overlay() = default;
    /// A press at this world point while the overlay shows, in the frame after it happened.
    virtual void overlayPress(Vec2 world) = 0;
    /// Called once per frame while the overlay shows, after the presses, with the frame's
    /// duration in ticks (which game time does not count).
    virtual void overlayFrame(Ticks dt) = 0;
};

}  // namespace engine
