/*
 * Stores a world and an id, and looks the object up again at each get().
 */
#include "engine/ObjectRef.h"

#include "engine/World.h"

namespace engine {

ObjectRef::ObjectRef(Object* object) {
    if (object != nullptr) {
        world_ = &object->world();
        id_ = object->id();
    }
}

Object* ObjectRef::get() const {
    return world_ != nullptr ? world_->resolve(id_) : nullptr;
}

}  // namespace engine
