#pragma once
// The points that decide an open box's bounds: for each of its four edges, one just inside, one
// on the edge and one just outside, halfway along the other axis. A drop box whose edge is off by
// a step, or whose bound is not strict, lands at least one of them wrongly.
//
//   test::expectActsOnlyInside({-0.7f, 0.76f, -2.99f, -0.37f},
//                              [](engine::Vec2 at) { return landsAt(at); });

#include <functional>
#include <string>
#include <vector>

#include "engine/Vec3.h"

namespace test {

/// A box as the rules write it: minX < x < maxX and minY < y < maxY.
struct OpenBox {
    float minX;
    float maxX;
    float minY;
    float maxY;
};

struct EdgePoint {
    std::string name;  ///< "just inside the left edge", for the failure message
    engine::Vec2 at;
    bool inside;
};

/// The twelve points, `step` away from the edges.
std::vector<EdgePoint> edgePoints(const OpenBox& box, float step = 0.001f);

/// Expects `acts` at the points inside the box and at none of the others.
void expectActsOnlyInside(const OpenBox& box, const std::function<bool(engine::Vec2)>& acts);

}  // namespace test
