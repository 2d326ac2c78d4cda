#pragma once
// The sum the audio device plays: voices reading their clips at their own volume, looping or
// ending, under one master level, held inside full scale by a soft limiter. A voice reads a whole
// clip's samples or pulls a long clip from its stream, piece by piece, with the same arithmetic.
// Plain C++ so the arithmetic is tested without a device; the mixer runs it on SDL's audio thread.

#include <cstddef>
#include <cstdint>
#include <vector>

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
    };

    /// Samples a stream is asked for at once.
    static constexpr std::size_t kStreamPiece = 1024;

    /// `sampleRate` is the device's, in samples per second; it sets how fast the limiter lets go.
    MixBus(std::size_t voices, int sampleRate)
        : voices_(voices), pulled_(kStreamPiece), limiter_(sampleRate) {}

    /// Called for every buffer the device asks for: writes `count` samples into `out` and
    /// advances the active voices.
    void mix(float* out, std::size_t count);

    Voice& voice(std::size_t index) { return voices_[index]; }
    const Voice& voice(std::size_t index) const { return voices_[index]; }
    std::size_t size() const { return voices_.size(); }
    /// 1 normally, 0 when muted: the voices go on playing unheard.
    void setMaster(float level) { master_ = level; }
    /// Called when the device has settled on its rate, before it asks for sound.
    void setSampleRate(int sampleRate) { limiter_.setSampleRate(sampleRate); }

private:
    std::vector<Voice> voices_;         // never resized, so the audio thread never sees it move
    std::vector<std::int16_t> pulled_;  // a stream's piece, as mix() adds it
    float master_ = 1.0f;
    Limiter limiter_;
};

}  // namespace platform
