/*
 * Implements a scene node: its place in the tree, its transform and the behaviours attached to it.
 * World values are computed from the local ones along the parent chain on each call, so moving a
 * parent needs no update below it. Changes of activity and destruction go the other way, down the
 * tree through propagate. Removed behaviours stay in the list for a while, marked, and the lookups
 * here pass over them.
 */
#include "engine/Object.h"

#include <cmath>
#include <numbers>

#include "engine/Engine.h"
#include "engine/World.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/tween/Tweens.h"

namespace engine {

namespace {
// Turns counterclockwise with y up: (1, 0) by 90 degrees gives (0, 1). Zero degrees returns the
// input untouched, free of rounding.
Vec3 rotateZ(Vec3 v, float degrees) {
    if (degrees == 0.0f) return v;
    const double r = degrees * std::numbers::pi / 180.0;
    const auto c = static_cast<float>(std::cos(r));
    const auto s = static_cast<float>(std::sin(r));
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
float safeDiv(float value, float by, float fallback) {
    return by != 0.0f ? value / by : fallback;
}
}  // namespace

Object::Object(World& world, ObjectId id, std::string name)
    : world_(&world), id_(id), name_(std::move(name)) {}

Object::~Object() = default;

void Object::setName(std::string name) {
    if (name == name_) return;
    std::string old = std::exchange(name_, std::move(name));
    // The new name is already in place when the world hears of the change, so the old one is
    // passed along.
    world_->rename(*this, old);
}

bool Object::activeInHierarchy() const {
    for (const Object* o = this; o != nullptr; o = o->parent_)
        if (!o->active_) return false;
    return true;
}

bool Object::persistent() const {
    const Object* root = this;
    while (root->parent_ != nullptr) root = root->parent_;
    return world_->isPersistentRoot(*root);
}

void Object::setActive(bool active) {
    if (active == active_) return;
    const bool wasActive = activeInHierarchy();
    active_ = active;
    // Compares the effective state, not the flag: under an inactive parent the flag changes but
    // nothing below is told, and it counts once the parent wakes.
    if (activeInHierarchy() != wasActive) propagate(Change::Activity);
}

void Object::propagate(Change change) {
    const bool destroying = change == Change::Destruction;
    Tweens& tweens = world_->engine().tweens();
    std::vector<Object*> stack{this};
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        // Below an object that is inactive by its own flag nothing changes activity: it slept
        // before and sleeps now. Skipping it saves the walk; settling it would change nothing.
        if (!destroying && o != this && !o->active_) continue;
        // Marked before the behaviours are detached: one that a callback adds now is missed by
        // this visit, and addBehaviour ends it on seeing the mark.
        if (destroying) o->destroyPending_ = true;
        o->forEachBehaviour([destroying](Behaviour* b) { destroying ? b->detach() : b->settle(); });
        if (o->audio && (destroying || !o->activeInHierarchy())) o->audio->stop();
        if (destroying) tweens.stop(*o);
        // Pushed last to first, so the stack gives them back in order: for children A and B, A and
        // everything below it come before B.
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(*it);
    }
}

Object* Object::child(std::string_view name) const {
    for (Object* c : children_)
        if (c->name_ == name) return c;
    return nullptr;
}

Vec3 Object::lossyScale() const {
    Vec3 s = localScale_;
    for (const Object* p = parent_; p != nullptr; p = p->parent_) s = s.scaled(p->localScale_);
    return s;
}

Vec3 Object::rotation() const {
    Vec3 r = localRotation_;
    for (const Object* p = parent_; p != nullptr; p = p->parent_) r += p->localRotation_;
    return r;
}

void Object::setRotation(Vec3 world) {
    // Angles add up along the chain, so the parent's total is subtracted: 90 wanted under a parent
    // at 30 stores 60.
    localRotation_ = parent_ != nullptr ? world - parent_->rotation() : world;
}

// Each level scales, then rotates, then translates, from this object up to the root. With scale 2,
// rotation 90 and position (5, 0), the point (1, 0) becomes (2, 0), then (0, 2), then (5, 2).
Vec3 Object::transformPoint(Vec3 local) const {
    Vec3 p = local;
    for (const Object* o = this; o != nullptr; o = o->parent_)
        p = o->localPosition_ + rotateZ(p.scaled(o->localScale_), o->localRotation_.z);
    return p;
}

// Undoes transformPoint in reverse: the recursion handles the ancestors first, root downwards,
// then this level subtracts the position, turns back and divides by the scale. An axis with scale
// 0 has no inverse and yields 0.
Vec3 Object::inverseTransformPoint(Vec3 world) const {
    const Vec3 inParent = parent_ != nullptr ? parent_->inverseTransformPoint(world) : world;
    const Vec3 unrotated = rotateZ(inParent - localPosition_, -localRotation_.z);
    return {safeDiv(unrotated.x, localScale_.x, 0.0f), safeDiv(unrotated.y, localScale_.y, 0.0f),
            safeDiv(unrotated.z, localScale_.z, 0.0f)};
}

Vec3 Object::position() const {
    return parent_ != nullptr ? parent_->transformPoint(localPosition_) : localPosition_;
}

void Object::setPosition(Vec3 world) {
    if (parent_ == nullptr) {
        localPosition_ = world;
        return;
    }
    const Vec3 local = parent_->inverseTransformPoint(world);
    // The product over the whole chain is needed, since a zero scale on a grandparent flattens the
    // axis just as one on the parent does.
    const Vec3 s = parent_->lossyScale();
    // A parent squashed flat on an axis cannot place the child on it: keep that component.
    localPosition_ = {s.x != 0.0f ? local.x : localPosition_.x,
                      s.y != 0.0f ? local.y : localPosition_.y,
                      s.z != 0.0f ? local.z : localPosition_.z};
}

AudioSource& Object::addAudio() {
    // Replaces a component that is already there, with its settings.
    audio.emplace();
    audio->attach(world_->engine().audio(), id_);
    return *audio;
}

ParticleSystem& Object::addParticles(std::string preset, int sortingOrder) {
    particles_ = std::make_unique<ParticleSystem>(std::move(preset), sortingOrder);
    return *particles_;
}

std::vector<Behaviour*> Object::behaviours() const {
    std::vector<Behaviour*> out;
    out.reserve(behaviours_.size());
    for (const auto& b : behaviours_)
        if (!b->removed_) out.push_back(b.get());
    return out;
}

Behaviour* Object::behaviour(std::string_view className) const {
    for (const auto& b : behaviours_)
        if (!b->removed_ && b->className() == className) return b.get();
    return nullptr;
}

// Lets a caller hold a number instead of a pointer: after removal the answer is nullptr, whether
// the behaviour is still in the list or already deleted.
Behaviour* Object::behaviourWithSerial(std::uint64_t serial) const {
    for (const auto& b : behaviours_)
        if (b->serial_ == serial) return b->removed_ ? nullptr : b.get();
    return nullptr;
}

Behaviour& Object::addBehaviour(std::unique_ptr<Behaviour> behaviour) {
    Behaviour& b = *behaviour;
    b.object_ = this;
    b.engine_ = &world_->engine();
    b.serial_ = world_->nextBehaviourSerial();
    // Owner, engine and serial are set and the behaviour is listed before onCreate runs, so that
    // callback can use them and find itself on the object. The reference stays good if the list
    // grows, because the list holds pointers.
    behaviours_.push_back(std::move(behaviour));
    b.onCreate();
    // Added to an object that is going away: it ends at once, so that every behaviour that heard
    // onCreate hears onDestroy.
    if (destroyPending_)
        b.detach();
    else
        b.settle();
    return b;
}

void Object::removeBehaviour(Behaviour& behaviour) {
    if (behaviour.object_ != this) return;
    // The entry is left in the list, so a visit under way keeps its indexes; the world is told
    // that there is a removed one.
    behaviour.detach();
    world_->noteRemovedBehaviour();
}

bool Object::sendMessage(std::string_view method, std::optional<int> argument) {
    bool any = false;
    // The call stands left of the ||, otherwise the first behaviour that has the method would keep
    // the later ones from being called.
    forEachBehaviour([&](Behaviour* b) { any = b->call(method, argument) || any; });
    return any;
}

}  // namespace engine
