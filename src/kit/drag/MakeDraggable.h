#pragma once
// How a level makes an item draggable: the drag handle first, then the pulse that invites the
// child to pick it up.
//
//   makeDraggable<Level1Drag>(engine(), "cleaner");

#include <string_view>

#include "engine/Engine.h"
#include "kit/drag/ScaleBtnEffect.h"

namespace game {

/// Adds the drag handle `Handle`, then the pulse, to the named item; false when there is none.
template <class Handle>
bool makeDraggable(engine::Engine& engine, std::string_view name) {
    engine::Object* o = engine.find(name);
    if (o == nullptr) return false;
    o->addBehaviour<Handle>();
    o->addBehaviour<ScaleBtnEffect>();
    return true;
}

}  // namespace game
