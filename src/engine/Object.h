#pragma once
// A scene object: a named node with a transform, optional components and behaviours.
// Objects are created and destroyed through the World, which owns them.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AudioSource.h"
#include "engine/BoxCollider.h"
#include "engine/ObjectId.h"
#include "engine/SpriteRenderer.h"
#include "engine/TapButton.h"
#include "engine/UiElements.h"
#include "engine/Vec3.h"

namespace engine {

class Behaviour;
class ParticleSystem;
class World;

class Object {
public:
    Object(World& world, ObjectId id, std::string name);
    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId id() const { return id_; }
    World& world() const { return *world_; }

    const std::string& name() const { return name_; }
    void setName(std::string name);
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }

    /// The object's own active flag.
    bool activeSelf() const { return active_; }
    /// Active itself and all its parents: only such objects update, draw, get hit and are found.
    bool activeInHierarchy() const;
    /// Activates or deactivates; behaviours below are enabled or disabled accordingly.
    void setActive(bool active);

    /// True once destruction was requested; the object goes away at the end of the frame.
    bool destroyPending() const { return destroyPending_; }
    bool persistent() const;

    Object* parent() const { return parent_; }
    const std::vector<Object*>& children() const { return children_; }
    /// Finds a direct child by exact name.
    Object* child(std::string_view name) const;

    // Transform. Local values are relative to the parent; world values follow the parent chain.
    // Rotation is Euler degrees; only z turns positions (the game is 2D), x and y add up as values.
    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p) { localPosition_ = p; }
    Vec3 localRotation() const { return localRotation_; }
    void setLocalRotation(Vec3 r) { localRotation_ = r; }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) { localScale_ = s; }

    Vec3 position() const;
    void setPosition(Vec3 world);
    Vec3 rotation() const;
    void setRotation(Vec3 world);
    /// World scale: the product of the scales up the parent chain.
    Vec3 lossyScale() const;
    /// Maps a point from this object's local space into world space.
    Vec3 transformPoint(Vec3 local) const;
    /// Maps a world point into this object's local space.
    Vec3 inverseTransformPoint(Vec3 world) const;

    // Components: an object carries at most one of each.
    std::optional<SpriteRenderer> sprite;
    std::optional<BoxCollider> collider;
    std::optional<AudioSource> audio;
    std::optional<TapButton> tapButton;
    std::optional<UiRect> uiRect;
    std::optional<UiButton> button;
    std::optional<UiImage> image;
    std::optional<UiText> text;
    std::optional<UiSlider> slider;
    std::optional<UiPanel> panel;

    /// Adds the audio component connected to the engine's mixer state.
    AudioSource& addAudio();
    ParticleSystem* particles() const { return particles_.get(); }
    ParticleSystem& addParticles(std::string preset, int sortingOrder);

    /// Behaviours that are attached and not removed, in the order they were added.
    std::vector<Behaviour*> behaviours() const;
    /// Visits the live behaviours without copying the list, in the order they were added. The
    /// visitor may add or remove behaviours: one added during the visit is not visited, one
    /// removed before its turn is skipped.
    template <class F>
    void forEachBehaviour(F&& visit) const;
    /// The live behaviour with that serial, or nullptr.
    Behaviour* behaviourWithSerial(std::uint64_t serial) const;
    /// First live behaviour with that class name, or nullptr.
    Behaviour* behaviour(std::string_view className) const;
    /// First live behaviour of type T, or nullptr.
    template <class T>
    T* behaviour() const {
        for (const auto& b : behaviours_)
            if (auto* t = liveAs<T>(b.get())) return t;
        return nullptr;
    }
    /// Attaches a behaviour: onCreate and onEnable run now, onStart at the start of the next frame.
    Behaviour& addBehaviour(std::unique_ptr<Behaviour> behaviour);
    template <class T, class... Args>
    T& addBehaviour(Args&&... args) {
        return static_cast<T&>(addBehaviour(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    /// Detaches a behaviour: it gets no further calls; it is deleted at the end of the frame.
    void removeBehaviour(Behaviour& behaviour);

    /// Calls a method by name on every live behaviour that has it; true when one had it.
    bool sendMessage(std::string_view method, std::optional<int> argument = std::nullopt);

private:
    friend class World;
    template <class T>
    static T* liveAs(Behaviour* b);
    enum class Change { Activity, Destruction };
    /// The one walk that tells this object and everything below it of a change, parents before
    /// children: after a change of activity every behaviour below settles and a sleeping object's
    /// sound stops; for destruction every object is marked, its behaviours are detached, its sound
    /// and tweens stop.
    void propagate(Change change);

    World* world_;
    ObjectId id_;
    std::string name_;
    std::string tag_ = "Untagged";
    bool active_ = true;
    bool destroyPending_ = false;
    bool erasing_ = false;  // being deleted in this end-of-frame pass
    Object* parent_ = nullptr;
    std::vector<Object*> children_;
    // Place among the parent's children, or among the roots it is in: hierarchy order and
    // unlinking need it without searching the list.
    std::size_t siblingIndex_ = 0;
    Vec3 localPosition_;
    Vec3 localRotation_;
    Vec3 localScale_{1.0f, 1.0f, 1.0f};
    std::vector<std::unique_ptr<Behaviour>> behaviours_;
    std::unique_ptr<ParticleSystem> particles_;
};

}  // namespace engine

#include "engine/Behaviour.h"

template <class F>
void engine::Object::forEachBehaviour(F&& visit) const {
    // By index up to the count at the start: behaviours are only appended during a frame (the
    // removed ones go at its end), so a visit that adds one leaves the earlier ones in place.
    const std::size_t count = behaviours_.size();
    for (std::size_t i = 0; i < count; ++i)
        if (Behaviour* b = behaviours_[i].get(); !b->removed()) visit(b);
}

template <class T>
T* engine::Object::liveAs(Behaviour* b) {
    if (b->removed()) return nullptr;
    return dynamic_cast<T*>(b);
}
