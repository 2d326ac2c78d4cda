#pragma once
// Wires the engine to the game: data folder, sounds, particle presets, build list, behaviours.
// This is the one place that knows every folder of the game; the folders know nothing of it.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/LoadResult.h"
#include "engine/audio/SoundBank.h"
#include "engine/particles/ParticlePresets.h"

namespace engine {
class BehaviourRegistry;
class Engine;
struct SceneEntry;
}  // namespace engine

namespace app {

struct GameData {
    std::optional<engine::SoundBank> sounds;
    std::optional<engine::ParticlePresets> particles;
};

/// Loads the game data into the engine; a failure names the bad file and field.
engine::LoadResult<void> setUpGame(engine::Engine& engine, const std::filesystem::path& gameData,
                                   GameData& data);

/// Registers every behaviour class of the game, folder by folder, by its exact class name.
void registerBehaviours(engine::BehaviourRegistry& registry);

/// Puts the stand-in ad networks (in the given --ads mode) and the analytics service on their
/// persistent objects, and lets the grown-ups' sound switches decide what is heard; called once,
/// after setUpGame and before the first scene opens. A failure names the bad file and field.
/// `reducedMotion`: the system asks for less motion (see kit/Motion.h).
engine::LoadResult<void> installServices(engine::Engine& engine,
                                         const std::string& adsMode = "fill",
                                         bool reducedMotion = false);

/// Finds the start scene by build index ("4") or name ("Level1"); nullptr when there is none.
const engine::SceneEntry* findStartScene(const engine::Engine& engine, const std::string& scene);
/// The scene the game opens with when `requested` was asked for: the rest scene while the
/// day's play is over, the children's picker in place of the menu when there are several,
/// else `requested`. Called after installServices.
const engine::SceneEntry& openingScene(engine::Engine& engine, const engine::SceneEntry& requested);

}  // namespace app
