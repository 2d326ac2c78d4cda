#pragma once
// Everything that waits for a moment of game time (in ticks, see Time.h): delayed calls by method
// name and step routines, both ending with the behaviour that owns them, and the tasks that a
// service promised for later (an ad network's answer, a check's result), ending with their owner.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/ObjectId.h"
#include "engine/Routine.h"
#include "engine/Time.h"

namespace engine {

class Behaviour;
class World;

class Scheduler {
public:
    using Task = std::function<void()>;

    explicit Scheduler(World& world) : world_(&world) {}
    ~Scheduler();

    /// Calls `method` on the behaviour at game time `due`, at the earliest in the frame after
    /// `frame`, the one it was requested in.
    void invoke(Behaviour& owner, std::string method, Ticks due, std::int64_t frame);
    /// Takes over a routine and runs it now (game time `now`, frame `frame`) up to its first
    /// wait; it resumes in a later frame.
    void start(Behaviour& owner, Routine routine, Ticks now, std::int64_t frame);
    /// Ends the routines of a behaviour (disabled, deactivated, removed).
    void stopRoutines(const Behaviour& owner);
    /// Drops the delayed calls of a behaviour (removed or destroyed).
    void cancelInvokes(const Behaviour& owner);
    /// Runs `task` in the step of the first frame whose time is at least `due`. Tasks asked for
    /// earlier in a frame (by a press, an update) run in that frame's step when they are due;
    /// those a task asks for wait for the next frame's. `owner` (the service they belong to)
    /// can take its tasks back. A task that throws is dropped, as a main-thread task is.
    void at(Ticks due, Task task, const void* owner);
    /// Drops every task of `owner` (a service going away).
    void cancelTasks(const void* owner);

    /// The engine's step in frame `frame`: due tasks in due order, then due delayed calls in due
    /// order, then routines whose wait has ended. No delayed call or routine requested during
    /// this frame runs before the next one.
    void run(Ticks now, std::int64_t frame);
    /// Frees the frames of ended routines; called at the end of the frame.
    void collect();

    std::size_t pendingInvokes() const { return invokes_.size(); }
    std::size_t pendingTasks() const { return tasks_.size() + deferredTasks_.size(); }
    std::size_t liveRoutines() const;

private:
    struct Target {
        ObjectId object;
        std::uint64_t serial = 0;
    };
    struct Invoke {
        Ticks due;
        std::uint64_t order;
        Target target;
        std::string method;
        std::int64_t frame;
    };
    struct Running {
        Routine::Handle handle;
        Target target;
        Ticks resumeAt;
        std::uint64_t order;
        std::int64_t frame;  // when it last suspended
        bool ended = false;
    };
    struct Timed {
        Ticks due;
        std::uint64_t order;
        Task task;
        const void* owner;
    };
    Behaviour* resolve(const Target& t) const;
    void runTasks(Ticks now);
    void resume(Running& r, Ticks now, std::int64_t frame);
    std::vector<Running>::iterator routine(std::uint64_t order);

    World* world_;
    std::vector<Invoke> invokes_;  // kept as a min-heap on (due, order)
    std::vector<Running> routines_;
    std::vector<Timed> tasks_;          // kept as a min-heap on (due, order)
    std::vector<Timed> deferredTasks_;  // asked for during this frame's tasks

    std::uint64_t order_ = 0;
    bool running_ = false;
};

}  // namespace engine
