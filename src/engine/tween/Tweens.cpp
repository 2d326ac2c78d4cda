#include "engine/tween/Tweens.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/World.h"

namespace engine {

void Tweens::move(Object& object, const TweenArgs& args) {
    add(object, Tween(Tween::Kind::Move, object, args));
}

void Tweens::rotate(Object& object, const TweenArgs& args) {
    add(object, Tween(Tween::Kind::Rotate, object, args));
}

void Tweens::scale(Object& object, const TweenArgs& args) {
    add(object, Tween(Tween::Kind::Scale, object, args));
}

void Tweens::shake(Object& object, const ShakeArgs& args) {
    add(object, Tween(object, args));
}

void Tweens::fill(Object& object, FillArgs args) {
    add(object, Tween(object, std::move(args)));
}

void Tweens::add(Object& object, Tween tween) {
    // The object is already on its way out and its tweens have been stopped.
    if (object.destroyPending()) return;
    tween.setStartedAt(world_->engine().time().ticks());
    const std::uint32_t slot = object.id().index;
    if (slot >= bySlot_.size()) bySlot_.resize(slot + 1);
    bySlot_[slot].push_back(static_cast<std::uint32_t>(tweens_.size()));
    tweens_.push_back(std::move(tween));
}

template <class F>
void Tweens::forEachOf(const Object& object, F&& visit) {
    const ObjectId id = object.id();
    if (id.index >= bySlot_.size()) return;
    for (std::uint32_t place : bySlot_[id.index]) {
        Tween& t = tweens_[place];
        if (!t.ended() && t.object() == id) visit(t);
    }
}

void Tweens::pause(const Object& object) {
    forEachOf(object, [](Tween& t) { t.setPaused(true); });
}

void Tweens::resume(const Object& object) {
    forEachOf(object, [](Tween& t) { t.setPaused(false); });
}

// Ended tweens are dropped at the end of the next advance(), all at once.
void Tweens::stop(const Object& object) {
    forEachOf(object, [](Tween& t) { t.end(); });
}

int Tweens::count(const Object& object) const {
    const ObjectId id = object.id();
    if (id.index >= bySlot_.size()) return 0;
    const auto& places = bySlot_[id.index];
    return static_cast<int>(std::count_if(places.begin(), places.end(), [&](std::uint32_t p) {
        return !tweens_[p].ended() && tweens_[p].object() == id;
    }));
}

std::size_t Tweens::size() const {
    return static_cast<std::size_t>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const Tween& t) { return !t.ended(); }));
}

void Tweens::advance(Ticks now, Ticks dt) {
    // Completions may start tweens (appended past `started`, so they wait for the next frame)
    // or stop some (marked ended, removed below). The vector may reallocate during a completion,
    // so no reference into it is held across one.
    const std::size_t started = tweens_.size();
    for (std::size_t i = 0; i < started; ++i) {
        if (tweens_[i].ended()) continue;
        Object* object = world_->resolve(tweens_[i].object());
        if (object == nullptr || object->destroyPending()) {
            tweens_[i].end();
            continue;
        }
        // Started in this very frame: its time begins now.
        const Ticks ticks = tweens_[i].startedAt() < now ? dt : 0;
        if (tweens_[i].step(*object, ticks)) complete(tweens_[i].takeCompletion());
    }
    removeEnded();
}

void Tweens::complete(Tween::Completion completion) {
    if (completion.callback) {
        completion.callback();
        return;
    }
    if (completion.method.empty()) return;
    // A target that is gone or going takes nothing, quietly, like any destroyed object.
    Object* target = world_->resolve(completion.target);
    if (target != nullptr && !target->destroyPending())
        world_->engine().sendMessage(*target, completion.method, std::nullopt, "tween completion");
}

void Tweens::removeEnded() {
    if (std::erase_if(tweens_, [](const Tween& t) { return t.ended(); }) == 0) return;
    for (auto& places : bySlot_) places.clear();
    for (std::size_t i = 0; i < tweens_.size(); ++i)
        bySlot_[tweens_[i].object().index].push_back(static_cast<std::uint32_t>(i));
}

}  // namespace engine
