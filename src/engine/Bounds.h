#pragma once
// World rectangles of an object's parts, shared by pointer hits, the replay's `press NAME` and
// drawing.

#include <optional>

#include "engine/Aabb.h"

namespace engine {

class Object;

/// The sprite's world box from its size, pivot and the object's world scale (no rotation).
std::optional<Aabb> spriteBox(const Object& object);
/// The UI rectangle's world box, centred on the object's world position.
std::optional<Aabb> uiBox(const Object& object);
/// The collider's world box, or the sprite's, or the UI rectangle's; the centre point otherwise.
Vec3 pressPoint(const Object& object);

}  // namespace engine
