/*
 * Finds the numbered spots and markers, and reads or changes them as groups. Every lookup goes
 * through numbered, which keeps names and object references among the engine's services, so
 * repeated questions need no new search by name. The group functions differ in how they treat a
 * missing object: some stop, one gives no answer, one skips it.
 */
#include "kit/cleaning/CleaningSpots.h"

#include <array>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/ObjectRef.h"
#include "engine/Services.h"
#include "kit/NumberedName.h"

namespace game::spots {

namespace {
// The numbered objects of each prefix asked for, with their names made once.
struct Found {
    struct Set {
        std::string prefix;
        std::array<std::string, kCount> names;
        std::array<engine::ObjectRef, kCount> refs;
    };
    std::vector<Set> sets;  // a handful: the spot kinds and the markers

    // The reference points into the vector, and a new prefix may move its elements, so use it
    // before the next call and don't keep it.
    Set& of(std::string_view prefix) {
        for (Set& s : sets)
            if (s.prefix == prefix) return s;
        Set& s = sets.emplace_back();
        s.prefix = prefix;
        for (int i = 1; i <= kCount; ++i) s.names[i - 1] = numberedName(prefix, i);
        return s;
    }
};
}  // namespace

engine::Object* numbered(engine::Engine& engine, std::string_view prefix, int number) {
    if (number < 1 || number > kCount) return nullptr;
    Found::Set& set = engine.services().get<Found>().of(prefix);
    const std::string& name = set.names[number - 1];
    engine::ObjectRef& ref = set.refs[number - 1];
    // A kept object counts only while it is alive, active and still has this name; otherwise the
    // search runs again. A failed search is stored as empty, so the next call searches again.
    if (engine::Object* kept = ref.get();
        kept != nullptr && kept->activeInHierarchy() && kept->name() == name)
        return kept;
    engine::Object* found = engine.find(name);
    ref = engine::ObjectRef(found);
    return found;
}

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
        engine::Object* spot = numbered(engine, prefix, i);
        if (spot == nullptr) return false;
        setCollider(*spot, on);
    }
    return true;
}

std::optional<bool> all(engine::Engine& engine, std::string_view prefix, AlphaRule rule) {
    bool passes = true;
    for (int i = 1; i <= kCount; ++i) {
        const engine::Object* spot = numbered(engine, prefix, i);
        // A spot without a sprite counts as missing. The loop goes on after a failed rule, so a
        // gap at spot 5 gives no answer even when spot 1 already failed.
        if (spot == nullptr || !spot->sprite) return std::nullopt;
        passes = passes && rule.holds(alpha(*spot));
    }
    return passes;
}

void mark(engine::Engine& engine, std::string_view prefix, AlphaRule rule) {
    for (int i = 1; i <= kCount; ++i) {
        const engine::Object* spot = numbered(engine, prefix, i);
        engine::Object* marker = numbered(engine, kMarker, i);
        if (spot == nullptr || marker == nullptr || !marker->sprite) return;
        // A spot without a sprite reads as alpha 0 here, so it passes "at most 0" and fails "at
        // least 0.5".
        marker->sprite->color = engine::Color::white(rule.holds(alpha(*spot)) ? 1.0f : 0.0f);
    }
}

void hideMarkers(engine::Engine& engine) {
    // Unlike mark, a missing marker is skipped and the later ones are still hidden.
    for (int i = 1; i <= kCount; ++i)
        if (engine::Object* marker = numbered(engine, kMarker, i); marker && marker->sprite)
            marker->sprite->color = engine::Color::white(0.0f);
}

}  // namespace game::spots
