#pragma once
// The state dump: a JSON picture of the engine at one moment, written by --dump-state and the
// replay's `dump` command. Its format is a public interface: keys are only ever added.

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class Engine;

/// A float as the shortest decimal that reads back as the same float.
double jsonFloat(float value);

struct DumpExtras {
    std::function<void(nlohmann::ordered_json&)> afterScene;  ///< e.g. the game's own state
    std::function<void(nlohmann::ordered_json&)> afterLog;    ///< e.g. analytics and ads
};

/// Builds the dump of the engine's current state.
nlohmann::ordered_json dumpState(Engine& engine, const DumpExtras& extras = {});
/// Writes the dump to a file; returns "" or an error naming the file.
std::string writeStateDump(Engine& engine, const std::string& file, const DumpExtras& extras = {});

}  // namespace engine
