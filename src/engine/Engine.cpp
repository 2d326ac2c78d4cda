#include "engine/Engine.h"

#include <algorithm>

#include "engine/Application.h"
#include "engine/Assets.h"
#include "engine/AudioOutput.h"
#include "engine/AudioSystem.h"
#include "engine/BehaviourRegistry.h"
#include "engine/Camera.h"
#include "engine/FrameSlicedRunner.h"
#include "engine/GameCodeFailures.h"
#include "engine/Log.h"
#include "engine/MainThreadQueue.h"
#include "engine/Overlay.h"
#include "engine/Physics.h"
#include "engine/PlatformServices.h"
#include "engine/Pointer.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/Scheduler.h"
#include "engine/SettingsFile.h"
#include "engine/SettingsStore.h"
#include "engine/ThreadPool.h"
#include "engine/World.h"
#include "engine/particles/ParticlePresets.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/text/Texts.h"
#include "engine/tween/Tweens.h"

namespace engine {

Engine::Engine(EngineOptions options)
    : options_(std::move(options)),
      log_(std::make_unique<Log>()),
      failures_(std::make_unique<GameCodeFailures>(*log_)),
      random_(std::make_unique<Random>(options_.seed)),
      mainThread_(std::make_unique<MainThreadQueue>()),
      nullPlatform_(std::make_unique<NullPlatformServices>()),
      nullAudio_(std::make_unique<NullAudioOutput>()),
      app_(std::make_unique<Application>(*nullPlatform_, *log_)),
      audio_(std::make_unique<AudioSystem>([this] { return time_.now(); }, *nullAudio_)),
      registry_(std::make_unique<BehaviourRegistry>()),
      assets_(std::make_unique<Assets>()),
      texts_(std::make_unique<Texts>()),
      camera_(std::make_unique<Camera>()) {
    log_->setEcho(options_.echoLog);
    if (!options_.logFile.empty())
        log_->setFile(options_.logFile, Log::kMaxFileBytes, options_.fileChanged);
    const std::filesystem::path settingsFile = options_.dataDir / SettingsStore::kFileName;
    std::unique_ptr<SettingsMedium> medium;
    if (options_.settingsMedium) {
        medium = options_.settingsMedium(settingsFile);
    } else if (options_.workerThreads) {
        medium = std::make_unique<BackgroundSettingsFile>(settingsFile, work());
    }
    settings_ = std::make_unique<SettingsStore>(settingsFile, *log_, std::chrono::system_clock::now,
                                                std::move(medium));
    world_ = std::make_unique<World>(*this);
    scheduler_ = std::make_unique<Scheduler>(*world_);
    tweens_ = std::make_unique<Tweens>(*world_);
    physics_ = std::make_unique<Physics>(*this);
    pointer_ = std::make_unique<Pointer>(*this);
    scenes_ = std::make_unique<SceneManager>(*this);
    frameWork_ = std::make_unique<FrameSlicedRunner>();
}

Engine::~Engine() {
    // The teardown in one fixed order, whatever the order of the members. The platform's services
    // may already be gone (they are often declared after the engine): the last onDisable and
    // onDestroy calls must not reach them. Then the world ends while every service its behaviours
    // may reach in those calls (scheduler, tweens, physics, audio, log, settings) still lives;
    // then the game's services end, the last installed first, while the engine's own still
    // live; after that the members go, and the world's own destructor calls nobody.
    app_->setPlatform(*nullPlatform_);
    audio_->setOutput(*nullAudio_);
    world_->shutdown();
    services_.clear();
    settings_->settle();
    settings_->retrySave();  // quitting: a last try for values a full disk kept in memory
    settings_->settle();
}

WorkRunner& Engine::work() {
    if (!options_.workerThreads) return *frameWork_;
    // File work is a few short jobs: one worker takes them in turn, a second one any wanted now.
    if (!workers_) workers_ = std::make_unique<ThreadPool>(1, 2);
    return *workers_;
}

WorkRunner* Engine::backgroundWork() {
    return options_.workerThreads ? nullptr : frameWork_.get();
}

Object* Engine::find(std::string_view name) const {
    return world_->find(name);
}

void Engine::setPlatform(PlatformServices& platform, AudioOutput& audio) {
    app_->setPlatform(platform);
    audio_->setOutput(audio);
    // The start scene is loaded before the window opens the sound, so what it plays on waking
    // (its music) would otherwise never reach the mixer.
    world_->forEach([this](Object& o) {
        if (o.audio && o.audio->isPlaying()) audio_->resend(*o.audio);
    });
    prepareSounds();
}

void Engine::prepareSounds() {
    std::vector<std::string> clips;
    world_->forEach([&clips](Object& o) {
        if (o.audio && !o.audio->clip.empty()) clips.push_back(o.audio->clip);
    });
    if (!pointer_->tapSound().empty()) clips.push_back(pointer_->tapSound());
    std::sort(clips.begin(), clips.end());
    clips.erase(std::unique(clips.begin(), clips.end()), clips.end());
    audio_->prepare(clips);
}

bool Engine::sendMessage(std::string_view target, std::string_view method,
                         std::optional<int> argument, std::string_view sender) {
    if (Object* o = find(target)) return sendMessage(*o, method, argument, sender);
    logNoReceiver(method, nullptr, target, sender);
    return false;
}

bool Engine::sendMessage(Object& target, std::string_view method, std::optional<int> argument,
                         std::string_view sender) {
    if (target.sendMessage(method, argument)) return true;
    logNoReceiver(method, &target, target.name(), sender);
    return false;
}

void Engine::logNoReceiver(std::string_view method, const Object* target,
                           std::string_view targetName, std::string_view sender) {
    std::string line = "no receiver for \"" + std::string(method) + "\"";
    line += target != nullptr ? " on \"" + std::string(targetName) + "\""
                              : ": no active object named \"" + std::string(targetName) + "\"";
    log_->write(line + " (" + std::string(sender) + ")");
}

void Engine::queueStart(Behaviour& behaviour) {
    pendingStarts_.emplace_back(behaviour.object().id(), behaviour.serial());
}

void Engine::behaviourStopped(Behaviour& behaviour) {
    scheduler_->stopRoutines(behaviour);
}

void Engine::behaviourRemoved(Behaviour& behaviour) {
    scheduler_->stopRoutines(behaviour);
    scheduler_->cancelInvokes(behaviour);
    physics_->forget(behaviour);
}

void Engine::runStarts() {
    // Starts may add behaviours; those start next frame. A sleeping one waits for its object.
    auto starts = std::move(pendingStarts_);
    pendingStarts_.clear();
    for (const auto& [id, serial] : starts) {
        Object* o = world_->resolve(id);
        if (o == nullptr) continue;
        // One that already started (an event reached it first) is skipped; a sleeping one is
        // queued again when it wakes.
        if (Behaviour* b = o->behaviourWithSerial(serial)) b->ensureStarted();
    }
}

void Engine::runUpdates() {
    frameBehaviours_.clear();
    world_->forEachActive([this](Object& o) {
        o.forEachBehaviour([this](Behaviour* b) { frameBehaviours_.push_back(b); });
    });
    // Nothing is deleted before the end of the frame, so these pointers stay valid.
    for (Behaviour* b : frameBehaviours_)
        if (b->updates()) callGameCode(*b, "onUpdate", [b] { b->onUpdate(); });
}

void Engine::advanceParticles(float dt) {
    world_->forEachActive([&](Object& o) {
        if (ParticleSystem* p = o.particles()) {
            const ParticlePresets* presets = assets_->particles();
            if (const ParticlePreset* preset = p->preset(presets))
                p->advance(dt, o.position(), calmMotion() ? presets->calm(*preset) : *preset,
                           *random_);
        }
    });
}

void Engine::setCalmMotion(bool calm) {
    tweens_->setCalm(calm);
}

bool Engine::calmMotion() const {
    return tweens_->calm();
}

bool Engine::showOverlay(Overlay& overlay) {
    if (overlay_ != nullptr) return overlay_ == &overlay;
    overlay_ = &overlay;
    audio_->setPaused(true);
    return true;
}

void Engine::hideOverlay(const Overlay& overlay) {
    if (overlay_ != &overlay) return;
    overlay_ = nullptr;
    audio_->setPaused(false);
}

void Engine::frame(float dt) {
    // Nothing of this frame runs before the last frame's changes of the settings are kept.
    settings_->settle();
    if (overlay_ != nullptr) {
        // Paused: the world keeps its state; only the overlay hears time and presses. The
        // main-thread queue waits too, as a paused game's main loop does.
        time_.beginFrame(dt, true);
        app_->beginFrame();
        pointer_->stepOverlay(*overlay_);
        if (overlay_ != nullptr) overlay_->overlayFrame(time_.deltaTicks());
        world_->flush();
        pumpFrameWork();
        return;
    }
    time_.beginFrame(dt);
    app_->beginFrame();
    mainThread_->drain([this](const std::string& why) { failures_->taskFailed(why); });
    runStarts();
    physics_->advance(time_.deltaTicks());
    pointer_->step();
    runUpdates();
    scheduler_->run(time_.ticks(), time_.frameCount());
    tweens_->advance(time_.ticks(), time_.deltaTicks());
    advanceParticles(time_.deltaTime());
    world_->flush();
    const bool sceneChanges = scenes_->loadPending();
    if (sceneChanges) settings_->takeUpHeard();
    scenes_->applyPending();
    keepSettingsSaved(sceneChanges);
    pumpFrameWork();
}

void Engine::pumpFrameWork() {
    if (!frameWork_->idle()) frameWork_->pump(options_.frameWorkBudget);
}

// Values a full disk kept in memory are saved again at every scene change and every few seconds,
// so an unlock reaches the disk once there is room again, whether or not another change comes;
// the log file is taken up again the same way.
void Engine::keepSettingsSaved(bool sceneChanged) {
    if (!settings_->unsaved() && !log_->fileDown()) {
        nextSettingsRetry_ = -1;
        return;
    }
    const Ticks now = time_.ticks();
    if (nextSettingsRetry_ < 0) nextSettingsRetry_ = now + toTicks(kSettingsRetrySeconds);
    if (!sceneChanged && now < nextSettingsRetry_) return;
    settings_->retrySave();
    log_->retryFile();
    nextSettingsRetry_ = now + toTicks(kSettingsRetrySeconds);
}

}  // namespace engine
