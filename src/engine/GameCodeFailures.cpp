/*
 * Turns a caught exception into one line of text and, where a behaviour threw it, switches that
 * behaviour off. Both failure paths end in report(), which counts, keeps and logs the line;
 * gameCodeFailed() gets there through the behaviour's engine.
 */
#include "engine/GameCodeFailures.h"

#include "engine/Behaviour.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Printable.h"
#include "engine/Scheduler.h"

namespace engine {

std::string GameCodeFailures::describe(std::exception_ptr error) {
    try {
        // Rethrowing is how the type behind the pointer is found; `error` must not be null.
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "an exception that is not a std::exception";
    }
}

void GameCodeFailures::behaviourFailed(Behaviour& behaviour, std::string_view callback,
                                       std::exception_ptr error) {
    // Reported before the switch-off, so the line stands even if onDisable throws below.
    report("game code failed: " + std::string(behaviour.className()) + " on \"" +
           behaviour.object().name() + "\", in " + std::string(callback) + ": " + describe(error) +
           "; it is switched off");
    behaviour.engine().scheduler().cancelInvokes(behaviour);
    try {
        behaviour.setEnabled(false);  // its onDisable runs: it may fail too, and is let be
    } catch (...) {
    }
}

void GameCodeFailures::taskFailed(const std::string& why, std::string_view kind) {
    report("game code failed: " + std::string(kind) + ": " + why + "; it is dropped");
}

void GameCodeFailures::report(std::string line) {
    line = validUtf8(line);  // an exception's message is anybody's text
    ++count_;
    // The 65th failure is still counted and logged, but lines_ stays at the first 64.
    if (lines_.size() < kKept) lines_.push_back(line);
    log_.write(std::move(line));
}

void gameCodeFailed(Behaviour& behaviour, std::string_view callback, std::exception_ptr error) {
    behaviour.engine().failures().behaviourFailed(behaviour, callback, std::move(error));
}

}  // namespace engine
