#include "engine/World.h"

#include <algorithm>

#include "engine/Engine.h"

namespace engine {

World::~World() { clearAll(); }

Object& World::create(std::string name, Object* parent) {
    std::uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& slot = slots_[index];
    slot.object = std::make_unique<Object>(*this, ObjectId{index, slot.generation}, std::move(name));
    Object& object = *slot.object;
    if (parent != nullptr) {
        object.parent_ = parent;
        parent->children_.push_back(&object);
    } else {
        sceneRoots_.push_back(&object);
    }
    indexName(object);
    ++live_;
    return object;
}

Object* World::resolve(ObjectId id) const {
    if (!id.valid() || id.index >= slots_.size()) return nullptr;
    const Slot& slot = slots_[id.index];
    return slot.generation == id.generation ? slot.object.get() : nullptr;
}

Object* World::find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    if (it == byName_.end()) return nullptr;
    Object* best = nullptr;
    for (Object* o : it->second) {
        if (!o->activeInHierarchy()) continue;
        if (best == nullptr || before(*o, *best)) best = o;
    }
    return best;
}

std::vector<Object*> World::findAll(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    if (it == byName_.end()) return {};
    std::vector<Object*> out = it->second;
    std::sort(out.begin(), out.end(), [this](Object* a, Object* b) { return before(*a, *b); });
    return out;
}

namespace {
// Sibling indices from the root down, with the root's place among all roots first.
std::vector<std::size_t> pathOf(const Object& o, const World& w) {
    std::vector<std::size_t> path;
    const Object* node = &o;
    while (node->parent() != nullptr) {
        const auto& sib = node->parent()->children();
        path.push_back(static_cast<std::size_t>(std::find(sib.begin(), sib.end(), node) - sib.begin()));
        node = node->parent();
    }
    const auto& scene = w.sceneRoots();
    auto it = std::find(scene.begin(), scene.end(), node);
    std::size_t rootIndex;
    if (it != scene.end()) {
        rootIndex = static_cast<std::size_t>(it - scene.begin());
    } else {
        const auto& kept = w.persistentRoots();
        rootIndex = scene.size() +
                    static_cast<std::size_t>(std::find(kept.begin(), kept.end(), node) - kept.begin());
    }
    path.push_back(rootIndex);
    std::reverse(path.begin(), path.end());
    return path;
}
}  // namespace

bool World::before(const Object& a, const Object& b) const {
    if (&a == &b) return false;
    return pathOf(a, *this) < pathOf(b, *this);
}

void World::destroy(Object& object) {
    if (object.destroyPending_) return;
    pendingDestroy_.push_back(&object);
    markDestroyed(object);
}

// Stops every call into the object's behaviours (and its children's) from now on.
void World::markDestroyed(Object& object) {
    object.destroyPending_ = true;
    Engine& e = engine();
    for (Behaviour* b : object.behaviours()) {
        const bool notified = b->enableNotified_;
        b->removed_ = true;
        e.behaviourStopped(*b);
        e.scheduler().cancelInvokes(*b);
        if (notified) {
            b->enableNotified_ = false;
            b->onDisable();
        }
        b->onDestroy();
    }
    if (object.audio) object.audio->stop();
    e.tweens().stop(object);
    for (Object* c : object.children_) markDestroyed(*c);
}

void World::keepAcrossLoads(Object& object) {
    Object* root = &object;
    while (root->parent_ != nullptr) root = root->parent_;
    auto it = std::find(sceneRoots_.begin(), sceneRoots_.end(), root);
    if (it == sceneRoots_.end()) return;  // already kept
    sceneRoots_.erase(it);
    persistentRoots_.push_back(root);
}

std::vector<Object*>& World::siblingsOf(Object& object) {
    if (object.parent_ != nullptr) return object.parent_->children_;
    auto it = std::find(persistentRoots_.begin(), persistentRoots_.end(), &object);
    return it != persistentRoots_.end() ? persistentRoots_ : sceneRoots_;
}

void World::unlink(Object& object) {
    auto& siblings = siblingsOf(object);
    siblings.erase(std::remove(siblings.begin(), siblings.end(), &object), siblings.end());
}

void World::setParent(Object& object, Object* parent, bool keepWorld) {
    if (parent == object.parent_) return;
    for (Object* p = parent; p != nullptr; p = p->parent_)
        if (p == &object) return;  // would make a cycle
    const Vec3 worldPos = object.position();
    const Vec3 worldRot = object.rotation();
    const Vec3 worldScale = object.lossyScale();
    const bool wasActive = object.activeInHierarchy();
    const bool wasKept = object.persistent();
    unlink(object);
    object.parent_ = parent;
    if (parent != nullptr) {
        parent->children_.push_back(&object);
    } else {
        (wasKept ? persistentRoots_ : sceneRoots_).push_back(&object);
    }
    if (keepWorld) {
        object.setPosition(worldPos);
        object.setRotation(worldRot);
        const Vec3 ps = parent != nullptr ? parent->lossyScale() : Vec3{1, 1, 1};
        object.localScale_ = {ps.x != 0 ? worldScale.x / ps.x : object.localScale_.x,
                              ps.y != 0 ? worldScale.y / ps.y : object.localScale_.y,
                              ps.z != 0 ? worldScale.z / ps.z : object.localScale_.z};
    }
    object.propagateActive(wasActive);
}

void World::forEach(const std::function<void(Object&)>& visit) const {
    std::function<void(Object&)> walk = [&](Object& o) {
        visit(o);
        for (Object* c : o.children_) walk(*c);
    };
    for (Object* r : sceneRoots_) walk(*r);
    for (Object* r : persistentRoots_) walk(*r);
}

void World::forEachActive(const std::function<void(Object&)>& visit) const {
    std::vector<Object*> stack;
    auto pushRoots = [&](const std::vector<Object*>& roots) {
        for (auto it = roots.rbegin(); it != roots.rend(); ++it) stack.push_back(*it);
    };
    pushRoots(persistentRoots_);
    pushRoots(sceneRoots_);
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        if (!o->active_) continue;
        visit(*o);
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(*it);
    }
}

void World::indexName(Object& object) { byName_[object.name_].push_back(&object); }

void World::unindexName(Object& object, const std::string& name) {
    auto it = byName_.find(name);
    if (it == byName_.end()) return;
    auto& list = it->second;
    list.erase(std::remove(list.begin(), list.end(), &object), list.end());
    if (list.empty()) byName_.erase(it);
}

void World::rename(Object& object, const std::string& oldName) {
    unindexName(object, oldName);
    indexName(object);
}

// Deletes an object and its children; they must already be marked destroyed.
void World::erase(Object& object) {
    for (Object* c : std::vector<Object*>(object.children_)) erase(*c);
    unlink(object);
    unindexName(object, object.name_);
    Slot& slot = slots_[object.id_.index];
    ++slot.generation;
    if (slot.generation == 0) slot.generation = 1;
    freeSlots_.push_back(object.id_.index);
    --live_;
    slot.object.reset();
}

void World::flush() {
    engine().scheduler().collect();
    // Objects first: erasing a parent takes its children along, so skip those already gone.
    std::vector<ObjectId> ids;
    ids.reserve(pendingDestroy_.size());
    for (Object* o : pendingDestroy_) ids.push_back(o->id_);
    pendingDestroy_.clear();
    for (ObjectId id : ids)
        if (Object* o = resolve(id)) erase(*o);
    if (!pendingBehaviourRemoval_) return;
    pendingBehaviourRemoval_ = false;
    for (Slot& slot : slots_) {
        if (!slot.object) continue;
        auto& list = slot.object->behaviours_;
        list.erase(std::remove_if(list.begin(), list.end(), [](const auto& b) { return b->removed_; }),
                   list.end());
    }
}

void World::clearScene() {
    for (Object* r : std::vector<Object*>(sceneRoots_)) destroy(*r);
    flush();
}

void World::clearAll() {
    for (Object* r : std::vector<Object*>(sceneRoots_)) destroy(*r);
    for (Object* r : std::vector<Object*>(persistentRoots_)) destroy(*r);
    flush();
}

}  // namespace engine
