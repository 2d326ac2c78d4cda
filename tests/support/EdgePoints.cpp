/*
 * Reduces the box's four bounds to one table of edges, so a single loop derives labelled points
 * for both axes and the check can name the exact point that went wrong.
 */
#include "support/EdgePoints.h"

#include <gtest/gtest.h>

namespace test {

std::vector<EdgePoint> edgePoints(const OpenBox& box, float step) {
    const float midX = (box.minX + box.maxX) / 2.0f;
    const float midY = (box.minY + box.maxY) / 2.0f;
    struct Edge {
        const char* name;
        bool vertical;  ///< an x bound
        float at;
        float inward;  ///< the direction into the box
    };
    // The inward sign lets one formula serve opposite edges: a right edge at 0.76 with step 0.001
    // gives 0.759 as the inside point and 0.761 as the outside one. The box must be wider than the
    // step, or the inside point would pass the opposite bound.
    const Edge edges[] = {{"left", true, box.minX, 1.0f},
                          {"right", true, box.maxX, -1.0f},
                          {"bottom", false, box.minY, 1.0f},
                          {"top", false, box.maxY, -1.0f}};
    std::vector<EdgePoint> points;
    for (const Edge& e : edges) {
        const auto point = [&](float v) {
            return e.vertical ? engine::Vec2{v, midY} : engine::Vec2{midX, v};
        };
        const std::string edge = std::string(" the ") + e.name + " edge";
        points.push_back({"just inside" + edge, point(e.at + e.inward * step), true});
        points.push_back({"on" + edge, point(e.at), false});
        points.push_back({"just outside" + edge, point(e.at - e.inward * step), false});
    }
    return points;
}

void expectActsOnlyInside(const OpenBox& box, const std::function<bool(engine::Vec2)>& acts) {
    for (const EdgePoint& p : edgePoints(box)) {
        EXPECT_EQ(acts(p.at), p.inside) << p.name << " (" << p.at.x << ", " << p.at.y << ")";
    }
}

}  // namespace test
