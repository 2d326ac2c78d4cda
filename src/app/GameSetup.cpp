/*
 * Prepares an engine in two stages and then picks the scene to open. setUpGame loads the data
 * folder and registers the behaviours; installServices adds the game-wide helpers and ad services.
 * findStartScene turns text into a build list entry, and openingScene may replace that entry after
 * asking the ScreenTime and Children objects installed in the second stage. Loaded sounds and
 * particles stay in the caller's GameData, and the engine receives pointers to them.
 */
#include "app/GameSetup.h"

#include <charconv>

#include "ads/AdsBehaviours.h"
#include "engine/Assets.h"
#include "engine/AudioSystem.h"
#include "engine/Engine.h"
#include "engine/Pointer.h"
#include "engine/SceneManager.h"
#include "engine/SettingsStore.h"
#include "engine/text/Texts.h"
#include "flow/BackKey.h"
#include "flow/BuildIndex.h"
#include "flow/Children.h"
#include "flow/FlowBehaviours.h"
#include "flow/Progress.h"
#include "flow/ScreenTime.h"
#include "flow/SoundSwitches.h"
#include "flow/play/KeyPlay.h"
#include "kit/KitBehaviours.h"
#include "kit/Motion.h"
#include "kit/MuteMark.h"
#include "kit/Sound.h"
#include "levels/LevelBehaviours.h"

namespace app {

void registerBehaviours(engine::BehaviourRegistry& registry) {
    game::registerKit(registry);
    game::registerFlow(registry);
    game::registerAds(registry);
    game::registerLevels(registry);
}

engine::LoadResult<void> setUpGame(engine::Engine& engine, const std::filesystem::path& gameData,
                                   GameData& data) {
    using engine::LoadError;
    // With an error code, a missing or unreadable folder makes is_directory return false instead
    // of throwing, and ends in the message below.
    std::error_code ec;
    if (!std::filesystem::is_directory(gameData / "scenes", ec))
        return LoadError{gameData.string() + ": not a game data folder (it has no scenes/)"};
    engine.assets().setGameData(gameData);
    engine.texts().setFolder(gameData / "locale");
    engine::LoadResult<engine::SoundBank> sounds =
        engine::SoundBank::load(gameData / "sounds.json");
    if (!sounds) return LoadError{sounds.error()};
    engine::LoadResult<engine::ParticlePresets> particles =
        engine::ParticlePresets::loadFile((gameData / "particles.json").string());
    if (!particles) return LoadError{particles.error()};
    // Move first, take addresses after: the pointers handed over below must name the objects
    // inside `data`, not locals that end with this call. `data` therefore has to outlive the
    // engine's use of them.
    data.sounds = std::move(*sounds);
    data.particles = std::move(*particles);
    engine.assets().setSounds(&*data.sounds);
    engine.assets().setParticles(&*data.particles);
    engine.audio().setSoundBank(&*data.sounds);
    if (auto list = engine.scenes().loadBuildList(gameData / "scenes" / "build.json"); !list)
        return list;
    registerBehaviours(engine.registry());
    return {};
}

// The result is that of installAdServices alone; the steps before it report no failure.
engine::LoadResult<void> installServices(engine::Engine& engine, const std::string& adsMode,
                                         bool reducedMotion) {
    engine.settings().setRules(game::progress::rules());
    game::Children::install(engine);
    game::soundSwitches::install(engine);
    engine.pointer().setTapSound(game::sound::kButtonTap);
    game::MuteMark::install(engine);
    game::BackKey::install(engine);
    game::motion::install(engine, reducedMotion);
    game::ScreenTime::install(engine);
    game::KeyPlay::install(engine);
    return game::installAdServices(engine, adsMode);
}

const engine::SceneEntry& openingScene(engine::Engine& engine,
                                       const engine::SceneEntry& requested) {
    // Rest is checked before the picker, so it wins when both would apply. The returned reference
    // may be `requested` itself, which the caller must keep alive.
    const game::ScreenTime* time = game::ScreenTime::of(engine);
    if (const engine::SceneEntry* rest = time != nullptr ? time->instead(requested) : nullptr)
        return *rest;
    // Several children: who plays is asked before the menu.
    const game::Children* children = game::Children::of(engine);
    const bool menu = requested.index == game::indexOf(game::BuildIndex::MainMenu);
    // A direct request for another scene skips the picker. If the build list has no picker, the
    // menu opens as asked.
    if (menu && children != nullptr && children->several())
        if (const engine::SceneEntry* picker =
                engine.scenes().entry(game::indexOf(game::BuildIndex::ChildPicker)))
            return *picker;
    return requested;
}

const engine::SceneEntry* findStartScene(const engine::Engine& engine, const std::string& scene) {
    int index = 0;
    // Text that is a number to its last character is an index: "4" is looked up as 4, while "4b",
    // or digits too large for an int, are looked up as a name.
    auto [p, ec] = std::from_chars(scene.data(), scene.data() + scene.size(), index);
    if (ec == std::errc() && p == scene.data() + scene.size()) return engine.scenes().entry(index);
    return engine.scenes().entry(scene);
}

}  // namespace app
