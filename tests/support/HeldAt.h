#pragma once
// A level's drag handle for one drag frame with its item at an exact world point, for the tables
// of points at a drop box's bounds. The item stands alone, without the level's scenery: a drop
// shows in the handle going away, a rub in the "in req" line it writes.
//
// The finger presses the item at the origin, where the pointer's conversion is exact, and the
// handle's grab offset is then set to the point: the frame's follow puts the item there exactly,
// with no rounding of the conversion or of a parent's transform in between.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "support/TestEngine.h"

namespace test {

template <class Handle>
class HeldAt {
public:
    /// The item `name` (sprite, 1x1 collider) with a fresh `Handle`, held at `at` for one frame.
    HeldAt(const std::string& name, engine::Vec2 at) {
        item_ = &t_.object(name);
        Handle& handle = item_->addBehaviour<Handle>();
        t_.frames(1);  // the handle starts
        t_.down(0.0f, 0.0f);
        t_.frames(1);
        const engine::Vec2 s = t_->pointer().screenPosition();
        const engine::Vec3 finger = t_->camera().screenToWorld({s.x, s.y, 0.0f});
        EXPECT_TRUE(finger.x == 0.0f && finger.y == 0.0f) << "the finger is off the origin";
        handle.offset = {at.x, at.y, 0.0f};
        t_.frames(1);
    }

    /// The item's position after the frame (the point the drop tests read).
    engine::Vec3 position() const { return item_->position(); }
    /// The drop landed: the handle took itself away.
    bool landed() const { return item_->behaviour<Handle>() == nullptr; }
    /// The handle rubbed: it wrote "in req" to the log.
    bool rubbed() {
        const auto& log = t_->log().lines();
        return std::find(log.begin(), log.end(), "in req") != log.end();
    }

private:
    TestEngine t_;
    engine::Object* item_ = nullptr;
};

}  // namespace test
