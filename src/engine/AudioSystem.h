#pragma once
// Keeps the playing state of every audio source on game time and forwards play and stop to the
// platform's mixer.

#include <functional>
#include <string>

#include "engine/AudioOutput.h"
#include "engine/AudioSource.h"

namespace engine {

class SoundBank;

class AudioSystem {
public:
    /// `now` reads the game time in seconds.
    AudioSystem(std::function<double()> now, AudioOutput& output)
        : now_(std::move(now)), output_(&output) {}

    void setSoundBank(const SoundBank* bank) { bank_ = bank; }
    void setOutput(AudioOutput& output) { output_ = &output; }
    const SoundBank* soundBank() const { return bank_; }

    /// The whole game's sound pauses or goes on (a full-screen overlay).
    void setPaused(bool paused) { output_->setPaused(paused); }
    /// How loud each clip is heard, 0..1, on top of its source's volume: the player's own
    /// switches (music, sound effects). It changes what is heard, never the playing state the
    /// game sees; it is taken when a source starts or is resent.
    void setClipGain(std::function<float(const std::string& clip)> gain) {
        gain_ = std::move(gain);
    }

    void play(AudioSource& source);
    void stop(AudioSource& source);
    bool isPlaying(const AudioSource& source) const;
    /// Plays `clip` once on a voice of the engine's own, which no scene object owns (the soft
    /// sound of a button taking a tap); a second play restarts it.
    void playOwn(const std::string& clip);

    /// The voice playOwn plays on; no object's voice is ever this.
    static constexpr std::uint64_t kOwnVoice = ~std::uint64_t{0};

    /// Called when the output changes: a source that is playing starts on the new output too.
    void resend(const AudioSource& source);
    /// Called when a scene has loaded and when the output changes; see AudioOutput::prepare.
    void prepare(const std::vector<std::string>& clips) { output_->prepare(clips); }

private:
    float heardVolume(const AudioSource& source) const;

    std::function<double()> now_;
    std::function<float(const std::string&)> gain_;
    AudioOutput* output_;
    const SoundBank* bank_ = nullptr;
};

}  // namespace engine
