#pragma once
// A reference to one behaviour that reads as empty once the behaviour is removed or its object
// destroyed, for callbacks that may arrive after a scene has gone (ad and analytics answers).

#include <cstdint>
#include <functional>

#include "engine/Behaviour.h"
#include "engine/GameCodeFailures.h"
#include "engine/Object.h"
#include "engine/ObjectRef.h"

namespace engine {

template <class T>
class BehaviourRef {
public:
    BehaviourRef() = default;
    explicit BehaviourRef(T& behaviour)
        : object_(&behaviour.object()), serial_(behaviour.serial()) {}

    /// The behaviour, or nullptr when it is gone (or going at the end of this frame).
    T* get() const {
        Object* o = object_.get();
        if (o == nullptr || o->destroyPending()) return nullptr;
        return static_cast<T*>(o->behaviourWithSerial(serial_));
    }

private:
    ObjectRef object_;
    std::uint64_t serial_ = 0;
};

/// A callback that runs `method` on `behaviour` if the behaviour still lives when it is called.
/// What the method throws is the behaviour's own failure (GameCodeFailures), whoever calls back.
template <class T>
std::function<void()> callbackTo(T& behaviour, void (T::*method)()) {
    return [ref = BehaviourRef<T>(behaviour), method] {
        if (T* b = ref.get()) callGameCode(*b, "a callback", [b, method] { (b->*method)(); });
    };
}

}  // namespace engine
