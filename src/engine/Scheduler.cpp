#include "engine/Scheduler.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/Behaviour.h"
#include "engine/Engine.h"
#include "engine/GameCodeFailures.h"
#include "engine/World.h"

namespace engine {

namespace {
// Min-heap order on (due, order): std heaps are max-heaps, so compare reversed.
bool later(Ticks aDue, std::uint64_t aOrder, Ticks bDue, std::uint64_t bOrder) {
    return aDue != bDue ? aDue > bDue : aOrder > bOrder;
}
template <class T>
bool laterEntry(const T& a, const T& b) {
    return later(a.due, a.order, b.due, b.order);
}
}  // namespace

Scheduler::~Scheduler() {
    for (auto& r : routines_)
        if (r.handle) r.handle.destroy();
}

Behaviour* Scheduler::resolve(const Target& t) const {
    Object* o = world_->resolve(t.object);
    return o != nullptr ? o->behaviourWithSerial(t.serial) : nullptr;
}

void Scheduler::invoke(Behaviour& owner, std::string method, Ticks due, std::int64_t frame) {
    invokes_.push_back(
        {due, ++order_, {owner.object().id(), owner.serial()}, std::move(method), frame});
    std::push_heap(invokes_.begin(), invokes_.end(), [](const Invoke& a, const Invoke& b) {
        return later(a.due, a.order, b.due, b.order);
    });
}

void Scheduler::cancelInvokes(const Behaviour& owner) {
    const auto serial = owner.serial();
    auto end = std::remove_if(invokes_.begin(), invokes_.end(),
                              [serial](const Invoke& i) { return i.target.serial == serial; });
    if (end == invokes_.end()) return;
    invokes_.erase(end, invokes_.end());
    std::make_heap(invokes_.begin(), invokes_.end(), [](const Invoke& a, const Invoke& b) {
        return later(a.due, a.order, b.due, b.order);
    });
}

void Scheduler::at(Ticks due, Task task, const void* owner) {
    tasks_.push_back({due, ++order_, std::move(task), owner});
    std::push_heap(tasks_.begin(), tasks_.end(), laterEntry<Timed>);
}

void Scheduler::cancelTasks(const void* owner) {
    std::erase_if(deferredTasks_, [owner](const Timed& t) { return t.owner == owner; });
    const auto gone = std::erase_if(tasks_, [owner](const Timed& t) { return t.owner == owner; });
    if (gone > 0) std::make_heap(tasks_.begin(), tasks_.end(), laterEntry<Timed>);
}

// A task may ask for more or take its owner's back, so each is popped before it runs.
void Scheduler::runTasks(Ticks now) {
    const std::uint64_t last = order_;
    while (!tasks_.empty() && tasks_.front().due <= now) {
        std::pop_heap(tasks_.begin(), tasks_.end(), laterEntry<Timed>);
        Timed t = std::move(tasks_.back());
        tasks_.pop_back();
        if (t.order > last) {
            deferredTasks_.push_back(std::move(t));
            continue;
        }
        try {
            t.task();
        } catch (...) {
            world_->engine().failures().taskFailed(
                GameCodeFailures::describe(std::current_exception()), "a timed task");
        }
    }
    for (Timed& t : deferredTasks_) {
        tasks_.push_back(std::move(t));
        std::push_heap(tasks_.begin(), tasks_.end(), laterEntry<Timed>);
    }
    deferredTasks_.clear();
}

void Scheduler::start(Behaviour& owner, Routine routine, Ticks now, std::int64_t frame) {
    Routine::Handle h = routine.release();
    if (!h) return;
    routines_.push_back({h, {owner.object().id(), owner.serial()}, now, ++order_, frame});
    resume(routines_.back(), now, frame);
}

// Runs a routine up to its next wait. The vector may grow while it runs (a routine starting
// another), so work on a copy of the entry and write the outcome back by order.
void Scheduler::resume(Running& entry, Ticks now, std::int64_t frame) {
    Running r = entry;
    r.handle.resume();
    if (std::exception_ptr error = std::exchange(r.handle.promise().error, nullptr))
        if (Behaviour* owner = resolve(r.target)) gameCodeFailed(*owner, "a step routine", error);
    auto it = routine(r.order);
    if (it == routines_.end()) return;
    if (r.handle.done()) {
        it->ended = true;
    } else if (!it->ended) {
        it->resumeAt = now + toTicks(r.handle.promise().waitSeconds);
        it->frame = frame;
    }
}

// Routines are appended with a growing order and compacted in place, so the list stays sorted
// by order: a lookup is a binary search, not a walk (many routines due in one frame).
std::vector<Scheduler::Running>::iterator Scheduler::routine(std::uint64_t order) {
    auto it = std::lower_bound(routines_.begin(), routines_.end(), order,
                               [](const Running& r, std::uint64_t o) { return r.order < o; });
    return it != routines_.end() && it->order == order ? it : routines_.end();
}

void Scheduler::stopRoutines(const Behaviour& owner) {
    for (auto& r : routines_)
        if (r.target.serial == owner.serial()) r.ended = true;
}

std::size_t Scheduler::liveRoutines() const {
    return static_cast<std::size_t>(std::count_if(routines_.begin(), routines_.end(),
                                                  [](const Running& r) { return !r.ended; }));
}

void Scheduler::run(Ticks now, std::int64_t frame) {
    runTasks(now);
    auto cmp = [](const Invoke& a, const Invoke& b) {
        return later(a.due, a.order, b.due, b.order);
    };
    // Due calls in due order; calls asked for in this very frame wait for the next one.
    std::vector<Invoke> deferred;
    while (!invokes_.empty() && invokes_.front().due <= now) {
        std::pop_heap(invokes_.begin(), invokes_.end(), cmp);
        Invoke call = std::move(invokes_.back());
        invokes_.pop_back();
        if (call.frame >= frame) {
            deferred.push_back(std::move(call));
            continue;
        }
        Behaviour* b = resolve(call.target);
        if (b == nullptr) continue;
        if (!b->call(call.method))
            world_->engine().logNoReceiver(call.method, &b->object(), b->object().name(),
                                           "delayed call of " + std::string(b->className()));
    }
    for (auto& call : deferred) {
        invokes_.push_back(std::move(call));
        std::push_heap(invokes_.begin(), invokes_.end(), cmp);
    }
    // Routines that suspended in this frame resume in a later one, by due time, then start order.
    std::vector<std::pair<Ticks, std::uint64_t>> due;
    for (const auto& r : routines_)
        if (!r.ended && r.frame < frame && r.resumeAt <= now) due.emplace_back(r.resumeAt, r.order);
    std::sort(due.begin(), due.end());
    for (const auto& [at, order] : due) {
        auto it = routine(order);
        if (it == routines_.end() || it->ended) continue;
        if (resolve(it->target) == nullptr) {
            it->ended = true;
            continue;
        }
        resume(*it, now, frame);
    }
}

void Scheduler::collect() {
    auto end = std::remove_if(routines_.begin(), routines_.end(), [](Running& r) {
        if (!r.ended) return false;
        r.handle.destroy();
        return true;
    });
    routines_.erase(end, routines_.end());
}

}  // namespace engine
