#include "engine/Physics.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"

namespace engine {

namespace {
bool usable(const Object* o) {
    return o != nullptr && !o->destroyPending() && o->activeInHierarchy() && o->collider &&
           o->collider->enabled;
}
}  // namespace

Aabb Physics::worldBox(const Object& object) {
    const BoxCollider& c = *object.collider;
    const Vec3 s = object.lossyScale();
    const Vec3 centre = object.transformPoint(c.centre);
    const Vec3 half{std::abs(c.size.x * s.x) * 0.5f, std::abs(c.size.y * s.y) * 0.5f,
                    std::abs(c.size.z * s.z) * 0.5f};
    Aabb box{centre - half, centre + half};
    if (c.is2D) {  // 2D boxes have no depth: they meet whatever their z
        box.min.z = -1e30f;
        box.max.z = 1e30f;
    }
    return box;
}

// One side of a contact, to every behaviour of `self` that may hear it. A behaviour that joins a
// lasting contact (added, woken or enabled while it lasts) hears it open with a begin, and one
// that never heard the begin hears no end.
void Physics::notify(Object& self, Object& other, Call call) {
    for (Behaviour* b : self.behaviours()) {  // a copy: a contact call may add or remove behaviours
        if (!b->readyForEvent()) {
            b->contactSince_ = -1;  // it misses this call, so it must hear the next one as a begin
            continue;
        }
        if (b->contactSince_ < 0) b->contactSince_ = steps_;
        const bool joined = b->contactSince_ == steps_;
        if (joined && call == Call::End) continue;
        switch (call) {
            case Call::Begin:
                b->onContactBegin(other);
                break;
            case Call::Stay:
                joined ? b->onContactBegin(other) : b->onContactStay(other);
                break;
            case Call::End:
                b->onContactEnd(other);
                break;
            case Call::Begin2D:
                b->onContactBegin2D(other);
                break;
            case Call::Stay2D:
                if (joined) b->onContactBegin2D(other);
                break;
        }
    }
}

void Physics::collect(std::vector<Candidate>& out) const {
    out.clear();
    engine_->world().forEachActive([&](Object& o) {
        if (!usable(&o)) return;
        bool heard = false;
        o.forEachBehaviour([&](Behaviour* b) { heard = heard || b->hearsContacts(); });
        out.push_back({&o, worldBox(o), o.collider->trigger, o.collider->is2D, heard});
    });
}

void Physics::advance(Ticks dt) {
    accumulator_ += dt;
    while (accumulator_ >= kStep) {
        accumulator_ -= kStep;
        step();
    }
}

// Fills current_ with this step's overlapping pairs, unsorted.
void Physics::findOverlaps() {
    current_.clear();
    order_.clear();
    heardAt_.clear();
    // A contact is a pair that some behaviour can hear. Pairs of boxes nobody listens to (a crowd
    // of draggable items, say) would grow with the square of the crowd, so they are never made:
    // a heard box is compared with every box in its range, any other only with the heard ones.
    if (std::none_of(candidates_.begin(), candidates_.end(),
                     [](const Candidate& c) { return c.heard; }))
        return;
    // Sweep and prune along the axis on which the boxes spread most (a row of items sharing one x
    // would make an x sweep compare them all): sort by the low edge and only compare boxes whose
    // ranges on that axis meet.
    float lowX = 1e30f, highX = -1e30f, lowY = 1e30f, highY = -1e30f;
    for (const Candidate& c : candidates_) {
        lowX = std::min(lowX, c.box.min.x);
        highX = std::max(highX, c.box.min.x);
        lowY = std::min(lowY, c.box.min.y);
        highY = std::max(highY, c.box.min.y);
    }
    const bool alongY = highY - lowY > highX - lowX;
    auto low = [alongY](const Aabb& b) { return alongY ? b.min.y : b.min.x; };
    auto high = [alongY](const Aabb& b) { return alongY ? b.max.y : b.max.x; };
    order_.resize(candidates_.size());
    for (std::size_t i = 0; i < order_.size(); ++i) order_[i] = i;
    std::stable_sort(order_.begin(), order_.end(), [&](std::size_t a, std::size_t b) {
        return low(candidates_[a].box) < low(candidates_[b].box);
    });
    for (std::size_t i = 0; i < order_.size(); ++i)
        if (candidates_[order_[i]].heard) heardAt_.push_back(i);
    auto pairUp = [&](const Candidate& a, const Candidate& b) {
        if (a.is2D != b.is2D || !(a.trigger || b.trigger)) return;
        if (!a.box.overlaps(b.box)) return;
        const ObjectId x = a.object->id(), y = b.object->id();
        current_.push_back(x < y ? Pair{x, y} : Pair{y, x});
    };
    std::size_t nextHeard = 0;  // the first heard box after place i
    for (std::size_t i = 0; i < order_.size(); ++i) {
        while (nextHeard < heardAt_.size() && heardAt_[nextHeard] <= i) ++nextHeard;
        const Candidate& a = candidates_[order_[i]];
        if (a.heard) {
            for (std::size_t j = i + 1; j < order_.size(); ++j) {
                const Candidate& b = candidates_[order_[j]];
                if (low(b.box) >= high(a.box)) break;
                pairUp(a, b);
            }
        } else {
            for (std::size_t k = nextHeard; k < heardAt_.size(); ++k) {
                const Candidate& b = candidates_[order_[heardAt_[k]]];
                if (low(b.box) >= high(a.box)) break;
                pairUp(a, b);
            }
        }
    }
}

void Physics::step() {
    ++steps_;
    collect(candidates_);
    findOverlaps();
    std::sort(current_.begin(), current_.end());
    auto contains = [](const std::vector<Pair>& v, const Pair& p) {
        return std::binary_search(v.begin(), v.end(), p);
    };
    World& world = engine_->world();
    // Ends first, so a contact that moved from one box to another reads in order.
    for (const Pair& p : contacts_) {
        if (contains(current_, p)) continue;
        Object* a = world.resolve(p.first);
        Object* b = world.resolve(p.second);
        if (!usable(a) || !usable(b)) continue;  // disabled or gone: ends silently
        if (a->collider->is2D) continue;         // 2D contacts report only their begin
        notify(*a, *b, Call::End);
        if (usable(a) && usable(b)) notify(*b, *a, Call::End);
    }
    std::swap(contacts_, current_);  // current_ now holds the previous step's contacts
    for (const Pair& p : contacts_) {
        Object* a = world.resolve(p.first);
        Object* b = world.resolve(p.second);
        if (!usable(a) || !usable(b)) continue;
        const bool began = !contains(current_, p);
        const bool is2D = a->collider->is2D;  // 2D contacts report their begin only
        const Call call =
            began ? (is2D ? Call::Begin2D : Call::Begin) : (is2D ? Call::Stay2D : Call::Stay);
        notify(*a, *b, call);
        if (usable(a) && usable(b)) notify(*b, *a, call);
    }
}

}  // namespace engine
