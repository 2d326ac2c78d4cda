/*
 * Looks numbered objects up by name on every call and reads or writes their sprite alpha and
 * collider; no pointer is kept between calls. The group functions walk from 1 to kCount and differ
 * over a missing object. setColliders() and mark() stop there and keep what they already changed,
 * all() gives no answer, and hideMarkers() passes over it.
 */
#include "kit/cleaning/CleaningSpots.h"

#include "engine/Engine.h"
#include "kit/NumberedName.h"

namespace game::spots {

float alpha(const engine::Object& spot) {
    return spot.sprite ? spot.sprite->color.a : 0.0f;
}

void addAlpha(engine::Object& spot, float delta) {
    if (spot.sprite) spot.sprite->color = engine::Color::white(spot.sprite->color.a + delta);
}

void setCollider(engine::Object& spot, bool on) {
    if (spot.collider) spot.collider->enabled = on;
}

bool setColliders(engine::Engine& engine, std::string_view prefix, bool on) {
    for (int i = 1; i <= kCount; ++i) {
        engine::Object* spot = engine.find(numberedName(prefix, i));
        if (spot == nullptr) return false;
        setCollider(*spot, on);
    }
    return true;
}

std::optional<bool> all(engine::Engine& engine, std::string_view prefix, AlphaRule rule) {
    bool passes = true;
    for (int i = 1; i <= kCount; ++i) {
        const engine::Object* spot = engine.find(numberedName(prefix, i));
        if (spot == nullptr || !spot->sprite) return std::nullopt;
        // A failing spot does not end the loop, since a later missing one must still turn the
        // answer into nullopt instead of false.
        passes = passes && rule.holds(alpha(*spot));
    }
    return passes;
}

void mark(engine::Engine& engine, std::string_view prefix, AlphaRule rule) {
    for (int i = 1; i <= kCount; ++i) {
        const engine::Object* spot = engine.find(numberedName(prefix, i));
        engine::Object* marker = engine.find(numberedName(kMarker, i));
        // A spot without a sprite does not stop the walk; its alpha counts as 0.
        if (spot == nullptr || marker == nullptr || !marker->sprite) return;
        marker->sprite->color = engine::Color::white(rule.holds(alpha(*spot)) ? 1.0f : 0.0f);
    }
}

void hideMarkers(engine::Engine& engine) {
    for (int i = 1; i <= kCount; ++i)
        if (engine::Object* marker = engine.find(numberedName(kMarker, i));
            marker && marker->sprite)
            marker->sprite->color = engine::Color::white(0.0f);
}

}  // namespace game::spots
