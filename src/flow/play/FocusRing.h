#pragma once
// The focus ring: a warm, thick frame with round corners around the button the action key
// presses where there is a choice, so a child who plays with keys, a switch or a gamepad sees
// what a press will do. Four sides and four corners, drawn as UI above the scene, that never take
// a press; the corners keep their size on any button, so the ring never looks stretched.

#include <array>

#include "engine/ObjectRef.h"

namespace engine {
class Engine;
class Object;
}  // namespace engine

namespace game {

class FocusRing {
public:
    static constexpr const char* kName = "FocusRing";
    /// Space between the button's edge and the ring, and the ring's thickness (world units).
    static constexpr float kMargin = 0.04f;
    static constexpr float kThickness = 0.09f;
    static constexpr float kCorner = 0.25f;  ///< the corners' size, as their art is drawn
    static constexpr std::size_t kParts = 8;

    /// Makes the ring's objects below `parent`, hidden.
    void build(engine::Engine& engine, engine::Object& parent);
    /// Puts the ring around `button` as it is drawn now and shows it.
    void around(const engine::Object& button);
    void hide();
    bool shown() const;

private:
    engine::ObjectRef ring_;
    std::array<engine::ObjectRef, kParts> parts_;
};

}  // namespace game
