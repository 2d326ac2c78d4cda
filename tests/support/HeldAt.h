#pragma once
// A level's drag handle for one drag frame with its item at an exact world point, for the tables
// of points at a drop box's bounds. The item stands alone, without the level's scenery: a drop
// shows in the handle going away, a rub in the "in req" line it writes. A handle whose rows ask
// their level controller (its turns) gets the controller too, switched off so that it runs none
// of its script, and the game state of the turn is set before the item is held.
//
// The finger presses the item at the origin, where the pointer's conversion is exact, and the
// handle's grab offset is then set to the point: the frame's follow puts the item there exactly,
// with no rounding of the conversion or of a parent's transform in between.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>

#include "engine/Log.h"
#include "support/TestEngine.h"

namespace test {

template <class Handle, class Controller = void>
class HeldAt {
public:
    /// The item `name` (sprite, 1x1 collider) with a fresh `Handle`, held at `at` for one frame;
    /// `setUp` first sets the game's state in the item's engine (whose turn it is).
    HeldAt(const std::string& name, engine::Vec2 at,
           const std::function<void(engine::Engine&)>& setUp = {}) {
        if constexpr (!std::is_void_v<Controller>) {
            engine::Object& holder = t_->world().create(std::string(Controller::kClassName));
            holder.addBehaviour<Controller>().setEnabled(false);
        }
        if (setUp) setUp(*t_);
        item_ = &t_.object(name);
        Handle& handle = item_->addBehaviour<Handle>();
        handle_ = handle.serial();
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
    /// The drop landed: the handle took itself away (a controller's next step may give the
    /// item a new one).
    bool landed() const { return item_->behaviourWithSerial(handle_) == nullptr; }
    /// The handle rubbed: it wrote "in req" to the log.
    bool rubbed() {
        const auto& log = t_->log().lines();
        return std::find(log.begin(), log.end(), "in req") != log.end();
    }

private:
    TestEngine t_;
    engine::Object* item_ = nullptr;
    std::uint64_t handle_ = 0;
};

}  // namespace test
