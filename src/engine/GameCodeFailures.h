#pragma once
// What happens when game code throws. Exceptions are no part of the game's own flow (a lookup
// that finds nothing ends its method quietly), so one that reaches the engine is a bug or an
// exhausted resource in one behaviour, and a child's game must neither stop nor go on with that
// behaviour half-run every frame. Wherever the engine calls a behaviour's code (onStart, onUpdate,
// a step routine, the pointer's onPress/onDrag/onRelease, a contact callback, every call by
// name: delayed calls, button messages, click actions, tween completions, and every callback a
// behaviour hands out through callbackTo: ad answers, the parents' gate, fill tweens) and
// wherever it runs a main-thread task, the exception is caught at that one call and handed here,
// where the same thing follows:
//   - one line goes to the log, naming the behaviour's class, its object, the callback and what
//     was thrown:  game code failed: Level4 on "Pipe", in onUpdate: vector::at; it is switched off
//   - the behaviour is switched off (disabled: no update, routine, pointer or contact call) and
//     its pending delayed calls are dropped, so the fault cannot repeat every frame and flood the
//     log, and the rest of the scene plays on;
//   - a main-thread task belongs to no behaviour: it is dropped and the other tasks run;
//   - the frame goes on. The state dump lists the lines under "failures" (the first kKept of them)
//     and in its "log", so a headless run shows what failed where.
// onDisable and onDestroy are the engine's own bookkeeping calls and are not caught.

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Behaviour;
class Log;

class GameCodeFailures {
public:
    static constexpr std::size_t kKept = 64;

    explicit GameCodeFailures(Log& log) : log_(log) {}

    /// Called with the exception a behaviour's `callback` ("onUpdate", "a step routine") threw.
    void behaviourFailed(Behaviour& behaviour, std::string_view callback, std::exception_ptr error);
    /// Called with why a task that belongs to no behaviour failed (the exception's message):
    /// `kind` is "a main-thread task" or "a timed task".
    void taskFailed(const std::string& why, std::string_view kind = "a main-thread task");

    /// The failure lines, oldest first, the first kKept of them (for the state dump).
    const std::vector<std::string>& lines() const { return lines_; }
    /// How many failures there were in all.
    std::uint64_t count() const { return count_; }

    /// The message of an exception, whatever its type.
    static std::string describe(std::exception_ptr error);

private:
    void report(std::string line);

    Log& log_;
    std::vector<std::string> lines_;
    std::uint64_t count_ = 0;
};

/// The behaviour's engine's behaviourFailed(): for call sites that hold only the behaviour.
void gameCodeFailed(Behaviour& behaviour, std::string_view callback, std::exception_ptr error);

/// Runs `call`, game code of `behaviour`; when it throws, the failure is handled as above and
/// false is returned.
template <class Call>
bool callGameCode(Behaviour& behaviour, std::string_view callback, Call&& call) {
    try {
        std::forward<Call>(call)();
        return true;
    } catch (...) {
        gameCodeFailed(behaviour, callback, std::current_exception());
        return false;
    }
}

}  // namespace engine
