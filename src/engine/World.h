#pragma once
// Owns every scene object: creation, hierarchy order, lookup by exact name (a hash, not a walk),
// generation-checked ids, and destruction deferred to the end of the frame.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Object.h"
#include "engine/ObjectId.h"

namespace engine {

class Engine;

class World {
public:
    explicit World(Engine& engine) : engine_(&engine) {}
    /// Frees what is left without a call to anyone: the engine's services may be gone by now.
    /// The engine ends the world first (shutdown), while everything its behaviours reach lives.
    ~World() = default;
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Engine& engine() const { return *engine_; }

    /// Creates an object at the end of the scene's roots, or as the last child of `parent`.
    Object& create(std::string name, Object* parent = nullptr);
    /// The object with that id, or nullptr once it has been destroyed.
    Object* resolve(ObjectId id) const;
    /// First active object with that exact name in hierarchy order (scene, then persistent ones).
    Object* find(std::string_view name) const;
    /// Every object with that exact name, active or not, in hierarchy order.
    std::vector<Object*> findAll(std::string_view name) const;
    /// Asks for the object and its children to go away at the end of the frame.
    void destroy(Object& object);
    /// Moves a root object (with its children) to the persistent set that survives scene loads.
    void keepAcrossLoads(Object& object);
    /// Re-parents; the world transform is kept when `keepWorld` is set.
    void setParent(Object& object, Object* parent, bool keepWorld = true);

    /// Visits every object depth-first in hierarchy order (scene roots first, then persistent).
    /// A visit may create objects: those added below or after the one visited are visited too.
    template <class F>
    void forEach(F&& visit) const {
        walkRoots([&visit](Object& o) { return (visit(o), true); });
    }
    /// Like forEach but skips inactive objects and everything below them.
    template <class F>
    void forEachActive(F&& visit) const {
        walkRoots([&visit](Object& o) { return o.activeSelf() && (visit(o), true); });
    }
    const std::vector<Object*>& sceneRoots() const { return sceneRoots_; }
    const std::vector<Object*>& persistentRoots() const { return persistentRoots_; }
    /// True for a root object that was kept across loads.
    bool isPersistentRoot(const Object& object) const;
    std::size_t size() const { return live_; }

    /// End of frame: deletes removed behaviours and destroyed objects.
    void flush();
    /// Destroys every non-persistent object now (scene replacement), calling onDestroy.
    void clearScene();
    /// Destroys everything now, calling onDestroy.
    void clearAll();
    /// The engine's last call: destroys everything now; from here on an object created (by an
    /// onDestroy, say) is destroyed as it is born, so nothing is left for the destructor.
    void shutdown();

    /// Hierarchy-order comparison of two live objects: parents before their children, siblings
    /// in their order, scene objects before persistent ones. Walks up from both, building
    /// nothing.
    bool before(const Object& a, const Object& b) const;

    // Called by Object.
    void rename(Object& object, const std::string& oldName);
    void noteRemovedBehaviour() { pendingBehaviourRemoval_ = true; }
    std::uint64_t nextBehaviourSerial() { return ++behaviourSerial_; }

private:
    // Depth-first from every root; `enter` visits an object and says whether to go below it.
    // Children are read by index, so a visit that adds one cannot upset the walk, and it
    // recurses (scenes nest a few levels deep): several walks run every frame, allocating nothing.
    template <class Enter>
    void walkRoots(Enter&& enter) const {
        for (std::size_t i = 0; i < sceneRoots_.size(); ++i) walk(*sceneRoots_[i], enter);
        for (std::size_t i = 0; i < persistentRoots_.size(); ++i) walk(*persistentRoots_[i], enter);
    }
    template <class Enter>
    static void walk(Object& object, Enter& enter) {
        if (!enter(object)) return;
        for (std::size_t i = 0; i < object.children_.size(); ++i) walk(*object.children_[i], enter);
    }
    // Names are looked up by string_view without making a string.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const noexcept {
            return std::hash<std::string_view>{}(name);
        }
    };
    struct Slot {
        std::unique_ptr<Object> object;
        std::uint32_t generation = 1;
    };
    std::size_t rootPlace(const Object& root) const;
    void unlink(Object& object);
    void link(Object& object, std::vector<Object*>& siblings);
    std::vector<Object*> takeDestroyed();
    void unlinkErasing(const std::vector<Object*>& doomed);
    std::vector<Object*>& siblingsOf(Object& object);
    void indexName(Object& object);
    void unindexName(Object& object, const std::string& name);

    Engine* engine_;
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> freeSlots_;
    std::vector<Object*> sceneRoots_;
    std::vector<Object*> persistentRoots_;
    std::unordered_map<std::string, std::vector<Object*>, NameHash, std::equal_to<>> byName_;
    std::vector<Object*> pendingDestroy_;
    bool pendingBehaviourRemoval_ = false;
    bool closing_ = false;  // shut down: what is created is destroyed at once
    std::uint64_t behaviourSerial_ = 0;
    std::size_t live_ = 0;
};

}  // namespace engine
