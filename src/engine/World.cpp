#include "engine/World.h"

#include <algorithm>
#include <unordered_set>

#include "engine/Engine.h"
#include "engine/Scheduler.h"

namespace engine {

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
    slot.object =
        std::make_unique<Object>(*this, ObjectId{index, slot.generation}, std::move(name));
    Object& object = *slot.object;
    object.parent_ = parent;
    link(object, parent != nullptr ? parent->children_ : sceneRoots_);
    indexName(object);
    ++live_;
    // Born below an object that is going away, or after the end: it goes too, and whatever is
    // added to it hears onCreate and onDestroy together.
    if (closing_ || (parent != nullptr && parent->destroyPending_)) destroy(object);
    return object;
}

Object* World::resolve(ObjectId id) const {
    if (!id.valid() || id.index >= slots_.size()) return nullptr;
    const Slot& slot = slots_[id.index];
    return slot.generation == id.generation ? slot.object.get() : nullptr;
}

Object* World::find(std::string_view name) const {
    auto it = byName_.find(name);
    if (it == byName_.end()) return nullptr;
    Object* best = nullptr;
    for (Object* o : it->second) {
        if (!o->activeInHierarchy()) continue;
        if (best == nullptr || before(*o, *best)) best = o;
    }
    return best;
}

std::vector<Object*> World::findAll(std::string_view name) const {
    auto it = byName_.find(name);
    if (it == byName_.end()) return {};
    std::vector<Object*> out = it->second;
    std::sort(out.begin(), out.end(), [this](Object* a, Object* b) { return before(*a, *b); });
    return out;
}

// A root's place in hierarchy order: the scene's roots come before the persistent ones.
std::size_t World::rootPlace(const Object& root) const {
    return isPersistentRoot(root) ? sceneRoots_.size() + root.siblingIndex_ : root.siblingIndex_;
}

bool World::before(const Object& a, const Object& b) const {
    if (&a == &b) return false;
    auto depth = [](const Object* o) {
        std::size_t d = 0;
        for (; o->parent_ != nullptr; o = o->parent_) ++d;
        return d;
    };
    // Bring both to one depth; if they meet there, one is the other's ancestor and comes first.
    const Object* x = &a;
    const Object* y = &b;
    std::size_t dx = depth(x), dy = depth(y);
    for (; dx > dy; --dx) x = x->parent_;
    for (; dy > dx; --dy) y = y->parent_;
    if (x == y) return x == &a;
    // Then up together to the two siblings under their first common ancestor (or two roots).
    while (x->parent_ != y->parent_) {
        x = x->parent_;
        y = y->parent_;
    }
    if (x->parent_ != nullptr) return x->siblingIndex_ < y->siblingIndex_;
    return rootPlace(*x) < rootPlace(*y);
}

bool World::isPersistentRoot(const Object& object) const {
    return object.parent_ == nullptr && object.siblingIndex_ < persistentRoots_.size() &&
           persistentRoots_[object.siblingIndex_] == &object;
}

void World::destroy(Object& object) {
    if (object.destroyPending_) return;
    pendingDestroy_.push_back(&object);
    object.propagate(Object::Change::Destruction);
}

void World::keepAcrossLoads(Object& object) {
    Object* root = &object;
    while (root->parent_ != nullptr) root = root->parent_;
    if (isPersistentRoot(*root)) return;  // already kept
    unlink(*root);
    link(*root, persistentRoots_);
}

std::vector<Object*>& World::siblingsOf(Object& object) {
    if (object.parent_ != nullptr) return object.parent_->children_;
    return isPersistentRoot(object) ? persistentRoots_ : sceneRoots_;
}

void World::link(Object& object, std::vector<Object*>& siblings) {
    object.siblingIndex_ = siblings.size();
    siblings.push_back(&object);
}

void World::unlink(Object& object) {
    auto& siblings = siblingsOf(object);
    siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(object.siblingIndex_));
    for (std::size_t i = object.siblingIndex_; i < siblings.size(); ++i)
        siblings[i]->siblingIndex_ = i;
}

void World::setParent(Object& object, Object* parent, bool keepWorld) {
    // An object that is going away stays where it is and goes with what it was below.
    if (parent == object.parent_ || object.destroyPending_) return;
    for (Object* p = parent; p != nullptr; p = p->parent_)
        if (p == &object) return;  // would make a cycle
    const Vec3 worldPos = object.position();
    const Vec3 worldRot = object.rotation();
    const Vec3 worldScale = object.lossyScale();
    const bool wasActive = object.activeInHierarchy();
    const bool wasKept = object.persistent();
    unlink(object);
    object.parent_ = parent;
    link(object, parent != nullptr ? parent->children_ : wasKept ? persistentRoots_ : sceneRoots_);
    if (keepWorld) {
        object.setPosition(worldPos);
        object.setRotation(worldRot);
        const Vec3 ps = parent != nullptr ? parent->lossyScale() : Vec3{1, 1, 1};
        object.localScale_ = {ps.x != 0 ? worldScale.x / ps.x : object.localScale_.x,
                              ps.y != 0 ? worldScale.y / ps.y : object.localScale_.y,
                              ps.z != 0 ? worldScale.z / ps.z : object.localScale_.z};
    }
    if (parent != nullptr && parent->destroyPending_)
        destroy(object);  // taken below something that is going away: it goes too
    else if (object.activeInHierarchy() != wasActive)
        object.propagate(Object::Change::Activity);
}

void World::indexName(Object& object) {
    byName_[object.name_].push_back(&object);
}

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

// Everything that goes at the end of the frame: the destroyed objects with all below them, parents
// before their children.
std::vector<Object*> World::takeDestroyed() {
    std::vector<Object*> doomed;
    for (Object* top : pendingDestroy_) {
        std::vector<Object*> stack{top};
        while (!stack.empty()) {
            Object* o = stack.back();
            stack.pop_back();
            if (o->erasing_) continue;  // also below another destroyed object
            o->erasing_ = true;
            doomed.push_back(o);
            stack.insert(stack.end(), o->children_.begin(), o->children_.end());
        }
    }
    pendingDestroy_.clear();
    return doomed;
}

// Taking objects out of their lists one at a time would shift a list once per object, the square
// of a big scene when it is cleared; each list they are in is compacted once instead.
void World::unlinkErasing(const std::vector<Object*>& doomed) {
    bool sceneRoots = false;
    bool keptRoots = false;
    std::vector<Object*> parents;  // that stay
    for (Object* o : doomed) {
        if (o->parent_ == nullptr)
            (isPersistentRoot(*o) ? keptRoots : sceneRoots) = true;
        else if (!o->parent_->erasing_)
            parents.push_back(o->parent_);
    }
    auto compact = [](std::vector<Object*>& list) {
        std::erase_if(list, [](const Object* o) { return o->erasing_; });
        for (std::size_t i = 0; i < list.size(); ++i) list[i]->siblingIndex_ = i;
    };
    if (sceneRoots) compact(sceneRoots_);
    if (keptRoots) compact(persistentRoots_);
    std::sort(parents.begin(), parents.end());
    parents.erase(std::unique(parents.begin(), parents.end()), parents.end());
    for (Object* p : parents) compact(p->children_);

    std::unordered_set<const void*> seen;
    std::vector<decltype(byName_)::iterator> named;
    for (Object* o : doomed) {
        auto it = byName_.find(o->name_);
        if (it != byName_.end() && seen.insert(&it->second).second) named.push_back(it);
    }
    for (auto it : named) {
        std::erase_if(it->second, [](const Object* o) { return o->erasing_; });
        if (it->second.empty()) byName_.erase(it);
    }
}

void World::flush() {
    engine().scheduler().collect();
    // Objects first.
    const std::vector<Object*> doomed = takeDestroyed();
    unlinkErasing(doomed);
    for (auto it = doomed.rbegin(); it != doomed.rend(); ++it) {  // children before parents
        Slot& slot = slots_[(*it)->id_.index];
        freeSlots_.push_back((*it)->id_.index);
        if (++slot.generation == 0) slot.generation = 1;
        --live_;
        slot.object.reset();
    }
    if (!pendingBehaviourRemoval_) return;
    pendingBehaviourRemoval_ = false;
    for (Slot& slot : slots_) {
        if (!slot.object) continue;
        auto& list = slot.object->behaviours_;
        list.erase(
            std::remove_if(list.begin(), list.end(), [](const auto& b) { return b->removed(); }),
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

void World::shutdown() {
    closing_ = true;
    clearAll();
}

}  // namespace engine
