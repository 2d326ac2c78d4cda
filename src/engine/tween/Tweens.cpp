#include "engine/tween/Tweens.h"

#include <algorithm>
#include <utility>

#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/World.h"

namespace engine {

TweenId Tweens::move(Object& object, const TweenArgs& args) {
    return add(object, Tween(Tween::Kind::Move, object, args, calm_));
}

TweenId Tweens::rotate(Object& object, const TweenArgs& args) {
    return add(object, Tween(Tween::Kind::Rotate, object, args, calm_));
}

TweenId Tweens::scale(Object& object, const TweenArgs& args) {
    return add(object, Tween(Tween::Kind::Scale, object, args, calm_));
}

TweenId Tweens::shake(Object& object, const ShakeArgs& args) {
    return add(object, Tween(object, args, calm_));
}

TweenId Tweens::fill(Object& object, FillArgs args) {
    return add(object, Tween(object, std::move(args)));
}

TweenId Tweens::add(Object& object, Tween tween) {
    // The object is already on its way out and its tweens have been stopped.
    if (object.destroyPending()) return {};
    tween.setStartedAt(world_->engine().time().ticks());
    tween.setSerial(++lastSerial_);
    const std::uint32_t slot = object.id().index;
    if (slot >= bySlot_.size()) bySlot_.resize(slot + 1);
    bySlot_[slot].push_back(lastSerial_);
    tweens_.push_back(std::move(tween));
    return {lastSerial_};
}

const Tween* Tweens::find(TweenId id) const {
    const auto it =
        std::lower_bound(tweens_.begin(), tweens_.end(), id.serial,
                         [](const Tween& t, std::uint64_t serial) { return t.serial() < serial; });
    return it != tweens_.end() && it->serial() == id.serial ? &*it : nullptr;
}

Tween* Tweens::find(TweenId id) {
    return const_cast<Tween*>(std::as_const(*this).find(id));
}

template <class F>
void Tweens::forEachOf(const Object& object, F&& visit) {
    const ObjectId id = object.id();
    if (id.index >= bySlot_.size()) return;
    for (const std::uint64_t serial : bySlot_[id.index]) {
        Tween* t = find({serial});
        if (t != nullptr && !t->ended() && t->object() == id) visit(*t);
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

void Tweens::stop(TweenId id) {
    if (Tween* t = find(id)) t->end();
}

bool Tweens::isRunning(TweenId id) const {
    const Tween* t = find(id);
    return t != nullptr && !t->ended();
}

int Tweens::count(const Object& object) const {
    const ObjectId id = object.id();
    if (id.index >= bySlot_.size()) return 0;
    const auto& serials = bySlot_[id.index];
    return static_cast<int>(std::count_if(serials.begin(), serials.end(), [&](std::uint64_t s) {
        const Tween* t = find({s});
        return t != nullptr && !t->ended() && t->object() == id;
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

// Each ended tween leaves its object's list on its own, so a frame in which a few tweens end
// costs those few, however many objects the scene has.
void Tweens::removeEnded() {
    const auto ended = [](const Tween& t) { return t.ended(); };
    auto first = std::find_if(tweens_.begin(), tweens_.end(), ended);
    if (first == tweens_.end()) return;
    for (auto it = first; it != tweens_.end(); ++it) {
        if (!it->ended()) continue;
        auto& serials = bySlot_[it->object().index];
        const auto place = std::find(serials.begin(), serials.end(), it->serial());
        *place = serials.back();
        serials.pop_back();
    }
    tweens_.erase(std::remove_if(first, tweens_.end(), ended), tweens_.end());
}

}  // namespace engine
