#include "engine/Physics.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"

namespace engine {

namespace {
enum class Call { Begin, Stay, End, Begin2D };

void notify(Object& self, Object& other, Call call) {
    for (Behaviour* b : self.behaviours()) {
        if (!b->isActiveAndEnabled()) continue;
        switch (call) {
            case Call::Begin: b->onContactBegin(other); break;
            case Call::Stay: b->onContactStay(other); break;
            case Call::End: b->onContactEnd(other); break;
            case Call::Begin2D: b->onContactBegin2D(other); break;
        }
    }
}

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

void Physics::collect(std::vector<Candidate>& out) const {
    out.clear();
    engine_->world().forEachActive([&](Object& o) {
        if (!usable(&o)) return;
        out.push_back({&o, worldBox(o), o.collider->trigger, o.collider->is2D});
    });
}

void Physics::advance(double dt) {
    accumulator_ += dt;
    constexpr double kEpsilon = 1e-6;  // float frame times summed in double drift a little
    while (accumulator_ + kEpsilon >= kStep) {
        accumulator_ -= kStep;
        step();
    }
}

void Physics::step() {
    ++steps_;
    collect(candidates_);
    // Sweep along x: sort by the left edge and only compare boxes whose x ranges meet.
    std::vector<std::size_t> order(candidates_.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [this](std::size_t a, std::size_t b) {
        return candidates_[a].box.min.x < candidates_[b].box.min.x;
    });
    std::set<Pair> now;
    for (std::size_t i = 0; i < order.size(); ++i) {
        const Candidate& a = candidates_[order[i]];
        for (std::size_t j = i + 1; j < order.size(); ++j) {
            const Candidate& b = candidates_[order[j]];
            if (b.box.min.x >= a.box.max.x) break;
            if (a.is2D != b.is2D || !(a.trigger || b.trigger)) continue;
            if (!a.box.overlaps(b.box)) continue;
            ObjectId x = a.object->id(), y = b.object->id();
            now.insert(x < y ? Pair{x, y} : Pair{y, x});
        }
    }
    World& world = engine_->world();
    // Ends first, so a contact that moved from one box to another reads in order.
    for (const Pair& p : contacts_) {
        if (now.count(p)) continue;
        Object* a = world.resolve(p.first);
        Object* b = world.resolve(p.second);
        if (!usable(a) || !usable(b)) continue;  // disabled or gone: ends silently
        if (a->collider->is2D) continue;         // 2D contacts report only their begin
        notify(*a, *b, Call::End);
        if (usable(a) && usable(b)) notify(*b, *a, Call::End);
    }
    const std::set<Pair> before = std::move(contacts_);
    contacts_ = now;
    for (const Pair& p : now) {
        Object* a = world.resolve(p.first);
        Object* b = world.resolve(p.second);
        if (!usable(a) || !usable(b)) continue;
        const bool began = before.count(p) == 0;
        const Call call = a->collider->is2D ? (began ? Call::Begin2D : Call::Stay)
                                            : (began ? Call::Begin : Call::Stay);
        if (a->collider->is2D && !began) continue;
        notify(*a, *b, call);
        if (usable(a) && usable(b)) notify(*b, *a, call);
    }
}

}  // namespace engine
