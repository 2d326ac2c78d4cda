#pragma once
// Plays the engine's sounds on SDL's audio device and follows the engine's play and stop. The
// clips are synthesised as scenes load (see engine::ClipStore) and mixed here as they are kept,
// mono 16-bit, so each clip is held once; a long clip is synthesised as it plays, a chunk ahead
// of the device (engine::ClipStream), and never held whole.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/AudioOutput.h"

namespace engine {
class SoundBank;
class Log;
class WorkRunner;
}  // namespace engine

namespace platform {

class Mixer final : public engine::AudioOutput {
public:
    /// Called once by the app before the window opens: opens the audio device (initialising
    /// SDL's audio subsystem if needed). Synthesises nothing yet. Without a device the mixer
    /// stays silent, says so in the log and ignores every call. `bank` and `log` must outlive it.
    /// The clips are synthesised on the mixer's own worker threads, or through `synthesis`, the
    /// engine's frame work (Engine::backgroundWork), which a platform without worker threads
    /// must give.
    Mixer(const engine::SoundBank& bank, engine::Log& log, engine::WorkRunner* synthesis = nullptr);
    /// Stops the sound, waits for the clips still being synthesised and closes the device.
    ~Mixer() override;
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    /// Called when a scene has loaded: its clips start rendering, the others are let go.
    void prepare(const std::vector<std::string>& clips) override;
    /// Called when a source starts; a voice already sounding restarts. `volume` is 0..1. A clip
    /// not rendered yet starts as soon as it is.
    void play(std::uint64_t voice, const std::string& clip, bool loop, float volume) override;
    /// Called when a source stops; an unknown or finished voice is ignored.
    void stop(std::uint64_t voice) override;
    /// Called when the window loses (true) or regains (false) focus: every voice holds.
    void setPaused(bool paused) override;

    /// Silences everything (the --mute option and the M key) or lets it sound again.
    void setMuted(bool muted);
    bool muted() const { return muted_; }
    bool open() const { return impl_ != nullptr; }

    /// What one voice is doing, for tests and benchmarks.
    struct VoiceState {
        std::uint64_t voice = 0;
        std::string clip;
        bool sounding = false;  ///< false while its clip renders and once it has ended
        float volume = 0.0f;
        std::size_t frames = 0;    ///< length of its clip in samples, 0 while it renders
        std::size_t position = 0;  ///< the sample it plays next
        std::chrono::steady_clock::time_point started;  ///< when it began to sound
    };
    /// Every voice played and not stopped, in no particular order.
    std::vector<VoiceState> voices() const;
    /// True when every clip asked for is rendered (and its waiting voices are sounding).
    bool settled() const;
    /// Samples per second of the device, which the clips are rendered at.
    int sampleRate() const;

    /// Voices that can sound at once; past it the one started longest ago gives way.
    static constexpr int kMostVoices = 128;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    bool muted_ = false;
};

}  // namespace platform
