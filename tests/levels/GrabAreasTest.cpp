// Grab areas for small hands, in every scene a child plays: everything a child drags or taps can
// be taken over at least 0.9 x 0.9 units, and the items that wait for a finger at the same moment
// do not reach into each other's area, so a press never lands on the neighbour.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Bounds.h"
#include "engine/Physics.h"
#include "kit/NumberedName.h"
#include "support/GameScene.h"

namespace {

constexpr float kLeast = 0.9f;

struct SceneItems {
    int scene;
    std::vector<std::string> items;     ///< what a child drags or taps there
    std::vector<std::string> together;  ///< the ones that can all be taken at the same moment
};

void PrintTo(const SceneItems& s, std::ostream* os) {
    *os << "scene " << s.scene;
}

std::vector<std::string> numbered(const char* prefix, int count) {
    std::vector<std::string> names;
    for (int i = 1; i <= count; ++i) names.push_back(game::numberedName(prefix, i));
    return names;
}

std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const SceneItems kScenes[] = {
    {0, {"Play", "Rate"}, {}},
    {1, {"Next"}, {}},
    {4, {"Plate1", "Plate2", "cleaner", "sponge", "tap", "Next"}, {}},
    {5, numbered("Plate", 4) + std::vector<std::string>{"dryMachineDoor", "Next"}, {}},
    {6, numbered("trash", 9) + std::vector<std::string>{"Next"}, numbered("trash", 9)},
    {7, {"dish1", "dish2", "cleaner", "sponge", "tap", "Next"}, {}},
    {8, numbered("dish", 4) + std::vector<std::string>{"Next"}, {}},
    {9, numbered("utensil", 9) + std::vector<std::string>{"Next"}, numbered("utensil", 9)},
    {10, {"Brush", "Cleaner", "Brush2", "Spray", "Towel", "Next"}, {}},
    {11, {"pipe", "NewPipe", "Screw1", "Screw2", "Driver", "glue", "Valve", "Next"}, {}},
    {12,
     numbered("K", 12) + numbered("item", 6) + std::vector<std::string>{"Home", "Reply", "Rate"},
     numbered("K", 12)},
};

// Where a press takes the object: its collider, or for a tap button without one its drawing.
engine::Aabb grabArea(const engine::Object& o) {
    if (o.collider) return engine::Physics::worldBox(o);
    return *engine::spriteBox(o);
}

class GrabAreas : public ::testing::TestWithParam<SceneItems> {};

TEST_P(GrabAreas, AreAtLeastNineTenthsSquareAndApartWhereTakenTogether) {
    test::GameScene s{GetParam().scene};
    for (const std::string& name : GetParam().items) {
        const engine::Object& o = s.object(name);
        ASSERT_TRUE(o.collider || (o.tapButton && o.sprite)) << name << " cannot be pressed";
        const engine::Aabb box = grabArea(o);
        EXPECT_GE(box.max.x - box.min.x, kLeast - 1e-4f) << name;
        EXPECT_GE(box.max.y - box.min.y, kLeast - 1e-4f) << name;
    }
    const auto& together = GetParam().together;
    for (std::size_t i = 0; i < together.size(); ++i)
        for (std::size_t j = i + 1; j < together.size(); ++j) {
            const engine::Aabb a = grabArea(s.object(together[i]));
            const engine::Aabb b = grabArea(s.object(together[j]));
            const float dx = std::min(a.max.x, b.max.x) - std::max(a.min.x, b.min.x);
            const float dy = std::min(a.max.y, b.max.y) - std::max(a.min.y, b.min.y);
            EXPECT_FALSE(dx > 1e-4f && dy > 1e-4f) << together[i] << " and " << together[j];
        }
}

INSTANTIATE_TEST_SUITE_P(EveryScene, GrabAreas, ::testing::ValuesIn(kScenes),
                         [](const auto& info) { return std::to_string(info.param.scene); });

}  // namespace
