#pragma once
// The five numbered spots of each kind on the worktop ("stain1".."stain5", "support1"..,
// "buble1"..) and the markers "Arrow1".."Arrow5" beside them. A spot's alpha is its progress; it
// is never clamped here (rinsing drives it below 0, the drops go past 1), only when drawn.
//
// The level asks about its spots every frame, so they are found by name once and kept while
// each is still what a find by its name gives (alive, active, so named); one that is not is found
// again, and a missing one reads as missing, as a find each time would.

#include <optional>
#include <string_view>

#include "kit/cleaning/AlphaRule.h"

namespace engine {
class Engine;
class Object;
}  // namespace engine

namespace game::spots {

/// Spots of each kind, and markers, numbered 1 to kCount.
inline constexpr int kCount = 5;
/// Markers are this prefix with the spot's number: "Arrow1" stands beside spot 1.
inline constexpr std::string_view kMarker = "Arrow";

/// Spot or marker `number` (1..kCount) of `prefix`: what engine.find("<prefix><number>") gives.
engine::Object* numbered(engine::Engine& engine, std::string_view prefix, int number);

/// The alpha of the object's sprite (0 when it has none).
float alpha(const engine::Object& spot);
/// Adds `delta` to the sprite's alpha; the colour becomes white with the new alpha.
void addAlpha(engine::Object& spot, float delta);
/// Switches the box collider of the object off (or on), when it has one.
void setCollider(engine::Object& spot, bool on);

/// Switches the colliders of `prefix`1..5 on or off; false, and the rest left alone, at the first
/// one missing.
bool setColliders(engine::Engine& engine, std::string_view prefix, bool on);
/// Whether every one of `prefix`1..5 passes `rule`; nothing when one of them is missing.
std::optional<bool> all(engine::Engine& engine, std::string_view prefix, AlphaRule rule);
/// Shows marker i (white, alpha 1) where spot `prefix`i passes `rule` and hides it (white, alpha
/// 0) where it does not; stops at the first spot or marker missing.
void mark(engine::Engine& engine, std::string_view prefix, AlphaRule rule);
/// Hides all five markers.
void hideMarkers(engine::Engine& engine);

}  // namespace game::spots
