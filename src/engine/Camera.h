#pragma once
// The orthographic main camera: half-height 3 world units, aspect set by the game, and the
// conversion between screen pixels (origin top left, y down) and world points with letterboxing.

#include "engine/Vec3.h"

namespace engine {

struct Viewport {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

class Camera {
public:
    static constexpr float kHalfHeight = 3.0f;

    float aspect() const { return aspect_; }
    /// Sets the width-to-height ratio of the view (the game uses 1.5).
    void setAspect(float aspect) { aspect_ = aspect > 0.0f ? aspect : aspect_; }
    Vec3 position() const { return position_; }
    void setPosition(Vec3 p) { position_ = p; }
    float halfWidth() const { return kHalfHeight * aspect_; }

    /// Size of the screen (window drawable or offscreen surface) in pixels.
    void setScreenSize(float width, float height) {
        screenWidth_ = width;
        screenHeight_ = height;
    }
    float screenWidth() const { return screenWidth_; }
    float screenHeight() const { return screenHeight_; }
    /// The largest rectangle of the camera's aspect centred on the screen (the rest is letterbox).
    Viewport viewport() const;

    /// Screen pixel (z = depth in front of the camera) to world point.
    Vec3 screenToWorld(Vec3 screen) const;
    /// World point to screen pixel (z = depth in front of the camera).
    Vec3 worldToScreen(Vec3 world) const;
    /// World units to pixels at the current viewport.
    float pixelsPerUnit() const { return viewport().height / (2.0f * kHalfHeight); }

private:
    float aspect_ = 1.5f;
    Vec3 position_{0.0f, 0.0f, -10.0f};
    float screenWidth_ = 1200.0f;
    float screenHeight_ = 800.0f;
};

}  // namespace engine
