#pragma once
// A behaviour's reference to another scene object: it reads as empty once the object is gone,
// so no behaviour ever holds a dangling pointer across frames.

#include "engine/ObjectId.h"

namespace engine {

class Object;
class World;

class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(World& world, ObjectId id) : world_(&world), id_(id) {}
    explicit ObjectRef(Object* object);

    /// The object, or nullptr when the reference is empty or the object has been destroyed.
    Object* get() const;
    Object* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    ObjectId id() const { return id_; }
    bool operator==(const ObjectRef& o) const { return id_ == o.id_; }

private:
    World* world_ = nullptr;
    ObjectId id_;
};

}  // namespace engine
