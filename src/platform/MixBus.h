#pragma once
// The sum the audio device plays: voices reading their clips at their own volume, looping or
// ending, under one master level, held a decibel inside full scale by a soft limiter. While a
// success sounds the music gives way (about 6 dB) and comes back softly after it, so a chore
// done is heard without the whole mix getting louder. A voice reads a whole clip's samples or
// pulls a long clip from its stream, piece by piece, with the same arithmetic. Plain C++, so the
// mix is rendered offline in tests exactly as the device hears it; the mixer runs it on SDL's
// audio thread.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/audio/ClipInfo.h"
#include "platform/Limiter.h"

namespace engine {
class ClipStream;
}  // namespace engine

namespace platform {

class MixBus {
public:
    struct Voice {
        const std::int16_t* samples = nullptr;  ///< mono; owned elsewhere, alive while active
        std::size_t frames = 0;                 ///< never 0 while active
        std::size_t position = 0;               ///< the next sample to play
        float volume = 0.0f;                    ///< 0..1
        bool loop = false;
        bool active = false;  ///< cleared by mix() when a one-shot clip has ended
        /// Instead of `samples`: where the clip comes from as it plays, at `position`; owned
        /// elsewhere, alive while active.
        engine::ClipStream* stream = nullptr;
        engine::ClipRole role = engine::ClipRole::Effect;
    };

    /// The music's level while a success sounds: about 6 dB down.
    static constexpr float kDucked = 0.5f;
    /// Seconds the music takes to give way (about two thirds of the way), and to come back.
    static constexpr float kDuckSeconds = 0.04f;
    static constexpr float kReturnSeconds = 0.3f;

    /// Samples a stream is asked for at once.
    static constexpr std::size_t kStreamPiece = 1024;

    /// `sampleRate` is the device's, in samples per second; it sets how fast the limiter lets go.
    MixBus(std::size_t voices, int sampleRate)
        : voices_(voices),
          pulled_(kStreamPiece),
          musicLevels_(4 * kStreamPiece),
          limiter_(sampleRate) {
        setSampleRate(sampleRate);
    }

    /// Called for every buffer the device asks for: writes `count` samples into `out` and
    /// advances the active voices.
    void mix(float* out, std::size_t count);

    Voice& voice(std::size_t index) { return voices_[index]; }
    const Voice& voice(std::size_t index) const { return voices_[index]; }
    std::size_t size() const { return voices_.size(); }
    /// 1 normally, 0 when muted: the voices go on playing unheard.
    void setMaster(float level) { master_ = level; }
    /// Called when the device has settled on its rate, before it asks for sound.
    void setSampleRate(int sampleRate);
    /// The music's level on the last sample mixed: 1, or less while it gives way to a success.
    float musicLevel() const { return musicLevel_; }

private:
    /// The music's level for each sample of this buffer, following whether a success sounds.
    void duck(std::size_t count);
    std::vector<Voice> voices_;         // never resized, so the audio thread never sees it move
    std::vector<std::int16_t> pulled_;  // a stream's piece, as mix() adds it
    float master_ = 1.0f;
    float musicLevel_ = 1.0f;
    float duckKeep_ = 0.0f;    // the share of the way still to go one sample later, giving way
    float returnKeep_ = 0.0f;  // and coming back
    std::vector<float> musicLevels_;  // per sample of the buffer being mixed; grows only for a
                                      // buffer longer than any device asks for
    Limiter limiter_;
};

}  // namespace platform
