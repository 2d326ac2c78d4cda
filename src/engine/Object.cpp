#include "engine/Object.h"

#include <cmath>
#include <numbers>

#include "engine/Engine.h"
#include "engine/World.h"
#include "engine/particles/ParticleSystem.h"

namespace engine {

namespace {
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
    propagateActive(wasActive);
}

// Tells the behaviours below whether they have become active or inactive.
void Object::propagateActive(bool wasActive) {
    const bool nowActive = activeInHierarchy();
    if (wasActive == nowActive) return;
    Engine& engine = world_->engine();
    std::vector<Object*> stack{this};
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        if (o != this && !o->active_) continue;  // its own flag keeps it inactive either way
        for (Behaviour* b : o->behaviours()) {
            if (!b->enabled_) continue;
            if (nowActive && !b->enableNotified_) {
                b->enableNotified_ = true;
                b->onEnable();
                if (!b->started_) engine.queueStart(*b);
            } else if (!nowActive && b->enableNotified_) {
                b->enableNotified_ = false;
                engine.behaviourStopped(*b);
                b->onDisable();
            }
        }
        if (!nowActive && o->audio) o->audio->stop();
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
    localRotation_ = parent_ != nullptr ? world - parent_->rotation() : world;
}

Vec3 Object::transformPoint(Vec3 local) const {
    Vec3 p = local;
    for (const Object* o = this; o != nullptr; o = o->parent_)
        p = o->localPosition_ + rotateZ(p.scaled(o->localScale_), o->localRotation_.z);
    return p;
}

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
    const Vec3 s = parent_->lossyScale();
    // A parent squashed flat on an axis cannot place the child on it: keep that component.
    localPosition_ = {s.x != 0.0f ? local.x : localPosition_.x,
                      s.y != 0.0f ? local.y : localPosition_.y,
                      s.z != 0.0f ? local.z : localPosition_.z};
}

AudioSource& Object::addAudio() {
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

Behaviour& Object::addBehaviour(std::unique_ptr<Behaviour> behaviour) {
    Behaviour& b = *behaviour;
    b.object_ = this;
    b.engine_ = &world_->engine();
    b.serial_ = world_->nextBehaviourSerial();
    behaviours_.push_back(std::move(behaviour));
    b.onCreate();
    if (!b.removed_ && b.enabled_ && activeInHierarchy()) {
        b.enableNotified_ = true;
        b.onEnable();
        world_->engine().queueStart(b);
    }
    return b;
}

void Object::removeBehaviour(Behaviour& behaviour) {
    if (behaviour.removed_ || behaviour.object_ != this) return;
    const bool wasNotified = behaviour.enableNotified_;
    behaviour.removed_ = true;
    world_->engine().behaviourStopped(behaviour);
    world_->engine().scheduler().cancelInvokes(behaviour);
    world_->engine().physics().forget(behaviour);
    if (wasNotified) {
        behaviour.enableNotified_ = false;
        behaviour.onDisable();
    }
    behaviour.onDestroy();
    world_->noteRemovedBehaviour();
}

bool Object::sendMessage(std::string_view method, std::optional<int> argument) {
    bool any = false;
    for (Behaviour* b : behaviours())
        if (!b->removed() && b->call(method, argument)) any = true;
    return any;
}

}  // namespace engine
