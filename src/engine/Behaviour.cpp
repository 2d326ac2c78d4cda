#include "engine/Behaviour.h"

#include "engine/Engine.h"
#include "engine/GameCodeFailures.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Scheduler.h"

namespace engine {

const MethodTable& Behaviour::methods() const {
    static const MethodTable none;
    return none;
}

const FieldTable& Behaviour::fields() const {
    static const FieldTable none;
    return none;
}

void Behaviour::setEnabled(bool enabled) {
    if (enabled == enabled_ || removed_) return;
    enabled_ = enabled;
    if (object_ == nullptr) return;
    const bool wasAwake = awake_;
    settle();
    // Switched off before it ever woke (in its own onCreate): a routine it started there ends
    // too, as it would have had it been awake.
    if (!enabled && !wasAwake) engine_->behaviourStopped(*this);
}

bool Behaviour::isActiveAndEnabled() const {
    return !removed_ && enabled_ && object_ != nullptr && !object_->destroyPending() &&
           object_->activeInHierarchy();
}

// The three transitions of the lifecycle (see Behaviour.h). Each reads the flags as they are when
// it runs, so a callback that changes them on the way (an onEnable that deactivates its object)
// leaves every later behaviour hearing where things stand, not where they stood.

void Behaviour::settle() {
    const bool awake = isActiveAndEnabled();
    if (awake == awake_) return;
    awake_ = awake;
    if (awake) {
        onEnable();
        if (!started_) engine_->queueStart(*this);
    } else {
        engine_->behaviourStopped(*this);
        onDisable();
    }
}

void Behaviour::detach() {
    if (removed_) return;
    removed_ = true;
    engine_->behaviourRemoved(*this);
    settle();
    onDestroy();
}

bool Behaviour::ensureStarted() {
    if (removed_) return false;
    if (started_) return true;
    if (!isActiveAndEnabled()) return false;  // it starts when it wakes and hears nothing till then
    started_ = true;
    callGameCode(*this, "onStart", [this] { onStart(); });
    return !removed_;
}

bool Behaviour::call(std::string_view method, std::optional<int> argument) {
    if (removed_) return false;
    const MethodTable::Entry* entry = methods().find(method);
    if (entry == nullptr || !ensureStarted()) return false;
    callGameCode(*this, std::string(method) + " (called by name)",
                 [&] { entry->call(*this, argument); });
    return true;  // taken, even when it failed: the failure is reported as such
}

void Behaviour::invoke(std::string_view method, float seconds) {
    if (removed_) return;
    engine_->scheduler().invoke(*this, std::string(method),
                                engine_->time().ticks() + toTicks(seconds),
                                engine_->time().frameCount());
}

void Behaviour::startRoutine(Routine routine) {
    if (!isActiveAndEnabled()) return;  // like a routine started on a sleeping object: never runs
    engine_->scheduler().start(*this, std::move(routine), engine_->time().ticks(),
                               engine_->time().frameCount());
}

void Behaviour::reportUnlisted() const {
    engine_->log().write(std::string(className()) +
                         ": a method called by name is missing from its method table");
}

Object* Behaviour::find(std::string_view name) const {
    return engine_->find(name);
}

}  // namespace engine
