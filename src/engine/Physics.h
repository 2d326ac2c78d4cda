#pragma once
// Box-trigger physics at a fixed step: overlaps are found from the current world transforms and
// reported as begin, stay and end contacts (and begin for 2D boxes). Only overlaps that a
// behaviour of either object can hear (its class overrides a contact callback) are contacts, so
// a crowd of boxes nobody listens to costs a pass over the boxes and no pairs.
//
// A step first finds its contacts and writes what happened to each pair as a record (ended,
// began, lasts), touching no behaviour; then it hands the records out in order. A callback may
// move, disable or destroy anything without upsetting the step's bookkeeping: a record whose
// objects can no longer take part when its turn comes ends silently.
//
// A collider's world box is kept from step to step while neither it nor anything up its parent
// chain has moved, turned or been rescaled: most boxes of a scene stand still.

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/Aabb.h"
#include "engine/ObjectId.h"
#include "engine/Time.h"
#include "engine/Vec3.h"

namespace engine {

class Behaviour;
class Engine;
class Object;

class Physics {
public:
    /// The fixed step: 0.02 s of game time.
    static constexpr Ticks kStep = kTicksPerSecond / 50;

    explicit Physics(Engine& engine) : engine_(&engine) {}

    /// Runs as many fixed steps as the accumulated game time allows; `dt` is the frame's ticks.
    void advance(Ticks dt);
    /// Runs one fixed step now.
    void step();
    /// World box of an object's collider (uses its scale; rotation is not applied).
    static Aabb worldBox(const Object& object);
    /// Fixed steps run so far.
    std::int64_t steps() const { return steps_; }
    /// Overlaps that last, each pair once: only those a behaviour of either object can hear.
    std::size_t contactCount() const { return contacts_.size(); }
    /// Drops what the physics keeps for a behaviour that is gone.
    void forget(const Behaviour& behaviour);

private:
    using Pair = std::pair<ObjectId, ObjectId>;  // the lower id first
    struct Record {
        enum class Kind : std::uint8_t { Begin, Stay, End };
        Kind kind;
        Pair pair;
    };
    struct Candidate {
        Object* object;
        Aabb box;
        bool trigger;
        bool is2D;
        bool heard;  // a behaviour of the object overrides a contact callback
    };
    // What a kept world box was worked out from, all it depends on: the collider and the local
    // transforms up the chain (only z turns positions, see Object).
    struct Link {
        Vec3 position, scale;
        float turn;
        bool operator==(const Link&) const = default;
    };
    struct KeptBox {
        std::uint32_t generation = 0;  // of the object it was worked out for
        Vec3 centre, size;
        bool is2D = false;
        std::vector<Link> chain;  // the object first, then its parents
        Aabb box;
    };
    void collect(std::vector<Candidate>& out);
    const Aabb& boxOf(const Object& object);
    void findOverlaps();
    void record();
    void handOut();
    void hear(Object& self, Object& other, Record::Kind kind, bool is2D);

    Engine* engine_;
    Ticks accumulator_ = 0;
    std::int64_t steps_ = 0;
    std::vector<Pair> contacts_;  // sorted, so contact calls come in a fixed order
    std::vector<Pair> current_;
    std::vector<std::size_t> order_;
    std::vector<std::size_t> heardAt_;  // places in order_ of the heard candidates
    std::vector<Candidate> candidates_;
    std::vector<Record> records_;  // the step's, in the order they are handed out
    std::vector<KeptBox> kept_;    // by object slot
    // By behaviour serial, the step from which the behaviour has heard its object's contacts
    // without missing one; none for a behaviour that missed one (or never heard one). A
    // behaviour that joins a lasting contact (added, woken or enabled while it lasts) hears it
    // open with a begin, and one that never heard the begin hears no end.
    std::unordered_map<std::uint64_t, std::int64_t> hearingSince_;
};

}  // namespace engine
