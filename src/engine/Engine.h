#pragma once
// The engine: owns the world and every service, and runs one frame in the fixed order that the
// game relies on (queue, starts, physics, pointer, updates, delayed calls and routines, tweens,
// end of frame).
//
// This header names the services and declares nothing of them, so that code which uses the
// engine includes the headers of only the services it reaches (engine/Log.h for log(),
// engine/SceneManager.h for scenes(), ...), and a change to one of them rebuilds only its users.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Object.h"
#include "engine/ObjectId.h"
#include "engine/Services.h"
#include "engine/Time.h"

namespace engine {

class Application;
class Assets;
class AudioOutput;
class AudioSystem;
class Behaviour;
class BehaviourRegistry;
class Camera;
class FrameSlicedRunner;
class GameCodeFailures;
class Log;
class MainThreadQueue;
class NullAudioOutput;
class NullPlatformServices;
class Overlay;
class Physics;
class PlatformServices;
class Pointer;
class Random;
class SceneManager;
class Scheduler;
class SettingsMedium;
class SettingsStore;
class Texts;
class ThreadPool;
class Tweens;
class WorkRunner;
class World;

struct EngineOptions {
    std::filesystem::path dataDir;  ///< where settings.json (and the log file) live
    std::uint64_t seed = 1;
    /// The seed of what must differ from one launch to the next in live play (the parents'
    /// gate's questions); a run that must repeat (--seed, headless) sets it to `seed`.
    std::uint64_t launchSeed = 1;
    /// The diagnostic log's file ("" for none) and its echo to stderr. Both are set up before the
    /// settings are read, so that a damaged settings file is reported in them.
    std::filesystem::path logFile;
    bool echoLog = false;
    /// Whether work that must not hold up a frame may run on threads of its own. Where there are
    /// none (a page without shared memory), or where a run must repeat exactly (headless), that
    /// work runs on the main thread instead, at the end of each frame.
    bool workerThreads = true;
    /// Without them, how long that work may run at the end of each frame (at least one slice of
    /// it runs, however short this is).
    std::chrono::microseconds frameWorkBudget{4000};
    /// Where the settings are kept, given the settings file in dataDir. Null: in that file,
    /// written on a thread of its own where there are worker threads, so the frame goes on while
    /// the disk syncs (BackgroundSettingsFile).
    std::function<std::unique_ptr<SettingsMedium>(const std::filesystem::path& file)>
        settingsMedium;
    /// Told a file's path after the log or the events file in dataDir changed, where files are
    /// not kept as written (a page keeps them in the browser's storage). Null on the desktop.
    std::function<void(const std::filesystem::path& file)> fileChanged;
};

class Engine {
public:
    /// Game time between attempts to save settings that are only in memory (a full disk).
    static constexpr double kSettingsRetrySeconds = 5.0;

    explicit Engine(EngineOptions options);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    World& world() { return *world_; }
    const World& world() const { return *world_; }
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Scheduler& scheduler() { return *scheduler_; }
    Tweens& tweens() { return *tweens_; }
    const Tweens& tweens() const { return *tweens_; }
    Physics& physics() { return *physics_; }
    Pointer& pointer() { return *pointer_; }
    const Pointer& pointer() const { return *pointer_; }
    SceneManager& scenes() { return *scenes_; }
    const SceneManager& scenes() const { return *scenes_; }
    Camera& camera() { return *camera_; }
    const Camera& camera() const { return *camera_; }
    SettingsStore& settings() { return *settings_; }
    const SettingsStore& settings() const { return *settings_; }
    Application& app() { return *app_; }
    Log& log() { return *log_; }
    const Log& log() const { return *log_; }
    /// Where an exception from game code is handled (see GameCodeFailures.h).
    GameCodeFailures& failures() { return *failures_; }
    const GameCodeFailures& failures() const { return *failures_; }
    Random& random() { return *random_; }
    /// The seed the run was started with (--seed), for streams of random numbers of their own.
    std::uint64_t seed() const { return options_.seed; }
    /// See EngineOptions::launchSeed.
    std::uint64_t launchSeed() const { return options_.launchSeed; }
    MainThreadQueue& mainThread() { return *mainThread_; }
    AudioSystem& audio() { return *audio_; }
    BehaviourRegistry& registry() { return *registry_; }
    Assets& assets() { return *assets_; }
    const Assets& assets() const { return *assets_; }
    /// The language the game speaks and its words.
    Texts& texts() { return *texts_; }
    const Texts& texts() const { return *texts_; }
    /// The game's services, found by type (see Services.h).
    Services& services() { return services_; }
    /// See EngineOptions::workerThreads.
    bool workerThreads() const { return options_.workerThreads; }
    /// See EngineOptions::fileChanged; handed to the capped files of the player's folder.
    const std::function<void(const std::filesystem::path&)>& fileChanged() const {
        return options_.fileChanged;
    }

    /// Connects the platform's services (the null ones serve until then). Called before the
    /// first frame: the sources already playing (a start scene's music) start on `audio`.
    void setPlatform(PlatformServices& platform, AudioOutput& audio);
    /// Called when a scene has loaded: tells the audio output every clip the world's sources name.
    void prepareSounds();
    /// Where the game's work that must not hold up a frame (file work) runs: worker threads of
    /// the engine's own, or without them slices at the end of every frame, paused ones included,
    /// within EngineOptions::frameWorkBudget.
    WorkRunner& work();
    /// The same for the sound's synthesis when there are no worker threads; null where worker
    /// threads serve (the mixer's clip store then runs workers of its own).
    WorkRunner* backgroundWork();

    /// First active object with that exact name, or nullptr.
    Object* find(std::string_view name) const;
    /// The first live behaviour of type T on the object with that exact name, or nullptr.
    template <class T>
    T* findBehaviour(std::string_view objectName) const {
        Object* o = find(objectName);
        return o != nullptr ? o->behaviour<T>() : nullptr;
    }

    // Calls by name that scene data makes (tap buttons, click actions, tween completions) go
    // through these, so a misspelt method or object name is never silent: when nothing takes the
    // call, one log line says what was sent, to whom and by whom:
    //   no receiver for "clickTapp" on "Level1" (tap button "Tap")
    //   no receiver for "clickTap": no active object named "Levle1" (tap button "Tap")
    /// Calls `method` on the behaviours of the first active object named `target`; false (and
    /// logged) when there is no such object or none of its behaviours takes it.
    bool sendMessage(std::string_view target, std::string_view method, std::optional<int> argument,
                     std::string_view sender);
    /// The same to a known object.
    bool sendMessage(Object& target, std::string_view method, std::optional<int> argument,
                     std::string_view sender);
    /// Writes the line above; `target` is null when no active object had the name `targetName`.
    void logNoReceiver(std::string_view method, const Object* target, std::string_view targetName,
                       std::string_view sender);

    /// Runs one whole frame of `dt` seconds of game time (rounded to the tick, see Time.h).
    void frame(float dt);

    /// Pauses the game under `overlay` from the next frame on (see Overlay.h); a held press is
    /// let go (its object hears onRelease, no click) and the sound pauses. False while another
    /// overlay shows.
    bool showOverlay(Overlay& overlay);
    /// Takes `overlay` away; the game goes on from the next frame. Nothing if it is not shown.
    void hideOverlay(const Overlay& overlay);
    /// True while an overlay holds the game paused.
    bool paused() const { return overlay_ != nullptr; }

    /// Calm motion, for a player whom motion upsets: from now on tweens ease without overshoot
    /// and shakes tremble a third as far (Tweens::setCalm), and particle bursts stay at what
    /// they celebrate (calmed()). Nothing the game decides changes: times and random draws stay.
    /// The game's own ornaments (pulses, bobs, spins) ask calmMotion() how far to go.
    void setCalmMotion(bool calm);
    bool calmMotion() const;

    /// Called when a behaviour is attached: its onStart runs at the start of the next frame.
    void queueStart(Behaviour& behaviour);
    /// Called when a behaviour goes to sleep (disabled, or its object deactivated): its step
    /// routines end.
    void behaviourStopped(Behaviour& behaviour);
    /// Called when a behaviour is removed or its object destroyed: its routines, delayed calls
    /// and what the physics kept for it end.
    void behaviourRemoved(Behaviour& behaviour);

private:
    void runStarts();
    void runUpdates();
    void advanceParticles(float dt);
    void pumpFrameWork();
    void keepSettingsSaved(bool sceneChanged);

    // Made in this order in the constructor; the destructor ends the world first, so the order
    // of the members does not matter at teardown (the behaviours reach every one of them).
    EngineOptions options_;
    std::unique_ptr<Log> log_;
    std::unique_ptr<GameCodeFailures> failures_;
    Time time_;
    std::unique_ptr<Random> random_;
    std::unique_ptr<MainThreadQueue> mainThread_;
    std::unique_ptr<NullPlatformServices> nullPlatform_;
    std::unique_ptr<NullAudioOutput> nullAudio_;
    std::unique_ptr<Application> app_;
    std::unique_ptr<AudioSystem> audio_;
    std::unique_ptr<BehaviourRegistry> registry_;
    std::unique_ptr<Assets> assets_;
    std::unique_ptr<Texts> texts_;
    std::unique_ptr<Camera> camera_;
    std::unique_ptr<SettingsStore> settings_;
    std::unique_ptr<World> world_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<Tweens> tweens_;
    std::unique_ptr<Physics> physics_;
    std::unique_ptr<Pointer> pointer_;
    std::unique_ptr<SceneManager> scenes_;
    std::vector<std::pair<ObjectId, std::uint64_t>> pendingStarts_;
    std::vector<Behaviour*> frameBehaviours_;
    Overlay* overlay_ = nullptr;
    Ticks nextSettingsRetry_ = -1;  // while settings are unsaved; -1 when all is on disk
    std::unique_ptr<FrameSlicedRunner> frameWork_;
    Services services_;  // ended by hand after the world, see ~Engine
    // Last, so it goes first: its workers are done before anything their jobs post to goes.
    std::unique_ptr<ThreadPool> workers_;
};

}  // namespace engine
