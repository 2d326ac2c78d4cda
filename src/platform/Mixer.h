#pragma once
// Plays the engine's sounds through SDL2_mixer: clips are synthesised from the sound bank when
// the mixer opens (the long music on a worker thread) and follow the engine's play and stop.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/AudioOutput.h"

namespace engine {
class SoundBank;
class Log;
}  // namespace engine

namespace platform {

class Mixer final : public engine::AudioOutput {
  public:
    /// Called once by the window runner: opens the audio device (initialising SDL's audio
    /// subsystem if needed) and renders the clips. Without a device the mixer stays silent, says
    /// so in the log and ignores every call. `bank` and `log` must outlive the mixer.
    Mixer(const engine::SoundBank& bank, engine::Log& log);
    /// Halts every channel, waits for the music still rendering and closes the device.
    ~Mixer() override;
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    /// Called when a source starts; a voice already sounding restarts. `volume` is 0..1.
    void play(std::uint64_t voice, const std::string& clip, bool loop, float volume) override;
    /// Called when a source stops; an unknown or finished voice is ignored.
    void stop(std::uint64_t voice) override;
    /// Called when the window loses (true) or regains (false) focus.
    void setPaused(bool paused) override;

    /// Silences everything (the --mute option and the M key) or lets it sound again.
    void setMuted(bool muted);
    bool muted() const { return muted_; }
    bool open() const { return open_; }

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    bool open_ = false;
    bool muted_ = false;
};

}  // namespace platform
