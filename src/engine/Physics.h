#pragma once
// Box-trigger physics at a fixed step: overlaps are found from the current world transforms and
// reported as begin, stay and end contacts (and begin for 2D boxes). Only overlaps that a
// behaviour of either object can hear (its class overrides a contact callback) are contacts, so
// a crowd of boxes nobody listens to costs a pass over the boxes and no pairs.

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/ObjectId.h"
#include "engine/Time.h"
#include "engine/Vec3.h"

namespace engine {

class Engine;
class Object;

struct Aabb {
    Vec3 min;
    Vec3 max;
    /// Strict overlap on every axis (touching edges do not count).
    bool overlaps(const Aabb& o) const {
        return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y &&
               min.z < o.max.z && o.min.z < max.z;
    }
    bool containsXY(Vec2 p) const {
        return p.x > min.x && p.x < max.x && p.y > min.y && p.y < max.y;
    }
};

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

private:
    // Stay2D is a lasting 2D overlap: only a behaviour that joins it hears it, as its begin.
    enum class Call { Begin, Stay, End, Begin2D, Stay2D };
    using Pair = std::pair<ObjectId, ObjectId>;
    struct Candidate {
        Object* object;
        Aabb box;
        bool trigger;
        bool is2D;
        bool heard;  // a behaviour of the object overrides a contact callback
    };
    void collect(std::vector<Candidate>& out) const;
    void findOverlaps();
    void notify(Object& self, Object& other, Call call);

    Engine* engine_;
    Ticks accumulator_ = 0;
    std::int64_t steps_ = 0;
    std::vector<Pair> contacts_;  // sorted, so contact calls come in a fixed order
    std::vector<Pair> current_;
    std::vector<std::size_t> order_;
    std::vector<std::size_t> heardAt_;  // places in order_ of the heard candidates
    std::vector<Candidate> candidates_;
};

}  // namespace engine
