#include "engine/Physics.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/GameCodeFailures.h"
#include "engine/World.h"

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

void Physics::forget(const Behaviour& behaviour) {
    hearingSince_.erase(behaviour.serial());
}

// One side of a record, to every behaviour of `self` that may hear it. Stay2D is a lasting 2D
// overlap: only a behaviour that joins it hears it, as its begin.
void Physics::hear(Object& self, Object& other, Record::Kind kind, bool is2D) {
    self.forEachBehaviour([&](Behaviour* b) {
        if (!b->readyForEvent()) {
            hearingSince_.erase(b->serial());  // it misses this one: the next opens with a begin
            return;
        }
        const bool joined = hearingSince_.try_emplace(b->serial(), steps_).first->second == steps_;
        auto begin = [&] {
            callGameCode(*b, is2D ? "onContactBegin2D" : "onContactBegin",
                         [&] { is2D ? b->onContactBegin2D(other) : b->onContactBegin(other); });
        };
        switch (kind) {
            case Record::Kind::Begin:
                begin();
                break;
            case Record::Kind::Stay:
                if (joined)
                    begin();
                else if (!is2D)
                    callGameCode(*b, "onContactStay", [&] { b->onContactStay(other); });
                break;
            case Record::Kind::End:
                if (!joined) callGameCode(*b, "onContactEnd", [&] { b->onContactEnd(other); });
                break;
        }
    });
}

void Physics::collect(std::vector<Candidate>& out) {
    out.clear();
    engine_->world().forEachActive([&](Object& o) {
        if (!usable(&o)) return;
        bool heard = false;
        o.forEachBehaviour([&](Behaviour* b) { heard = heard || b->hearsContacts(); });
        out.push_back({&o, boxOf(o), o.collider->trigger, o.collider->is2D, heard});
    });
}

// The kept box while its collider and chain are as they were; else worked out and kept.
const Aabb& Physics::boxOf(const Object& object) {
    const ObjectId id = object.id();
    if (kept_.size() <= id.index) kept_.resize(id.index + 1);
    KeptBox& k = kept_[id.index];
    const BoxCollider& c = *object.collider;
    bool same = k.generation == id.generation && k.centre == c.centre && k.size == c.size &&
                k.is2D == c.is2D;
    std::size_t depth = 0;
    for (const Object* o = &object; o != nullptr; o = o->parent(), ++depth) {
        const Link link{o->localPosition(), o->localScale(), o->localRotation().z};
        if (depth < k.chain.size() && k.chain[depth] == link) continue;
        same = false;
        k.chain.resize(depth);  // what was kept from here up is out of date
        k.chain.push_back(link);
    }
    if (same && depth == k.chain.size()) return k.box;
    k.chain.resize(depth);
    k.generation = id.generation;
    k.centre = c.centre;
    k.size = c.size;
    k.is2D = c.is2D;
    k.box = worldBox(object);
    return k.box;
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
    record();
    handOut();
}

// What happened to each pair since the previous step; the step's contacts become the lasting ones.
void Physics::record() {
    auto contains = [](const std::vector<Pair>& v, const Pair& p) {
        return std::binary_search(v.begin(), v.end(), p);
    };
    records_.clear();
    // Ends first, so a contact that moved from one box to another reads in order.
    for (const Pair& p : contacts_)
        if (!contains(current_, p)) records_.push_back({Record::Kind::End, p});
    for (const Pair& p : current_)
        records_.push_back({contains(contacts_, p) ? Record::Kind::Stay : Record::Kind::Begin, p});
    std::swap(contacts_, current_);
}

// The records to both objects' behaviours, the lower id's first. Each side is checked as its turn
// comes, since an earlier call may have disabled, deactivated or destroyed either object.
void Physics::handOut() {
    World& world = engine_->world();
    for (const Record& r : records_) {
        Object* a = world.resolve(r.pair.first);
        Object* b = world.resolve(r.pair.second);
        if (!usable(a) || !usable(b)) continue;  // disabled or gone: ends silently
        const bool is2D = a->collider->is2D;
        if (is2D && r.kind == Record::Kind::End) continue;  // 2D contacts report their begin only
        hear(*a, *b, r.kind, is2D);
        if (usable(a) && usable(b)) hear(*b, *a, r.kind, is2D);
    }
}

}  // namespace engine
