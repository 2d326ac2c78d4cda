/*
 * Mixes one buffer at a time: the music's level is worked out for each sample, the active voices
 * are added up, and the sum goes through the limiter. The music level and the limiter's gain carry
 * over between buffers, so their curves run on without a step.
 */
#include "platform/MixBus.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "engine/audio/ClipStream.h"

namespace platform {

void MixBus::setSampleRate(int sampleRate) {
    limiter_.setSampleRate(sampleRate);
    const double rate = sampleRate > 0 ? sampleRate : 44100;
    // At 44100 Hz, 0.04 s is 1764 samples, after which about 37% of the way is left.
    duckKeep_ = static_cast<float>(std::exp(-1.0 / (kDuckSeconds * rate)));
    returnKeep_ = static_cast<float>(std::exp(-1.0 / (kReturnSeconds * rate)));
}

void MixBus::duck(std::size_t count) {
    // Asked once per buffer and before the voices advance, so a success that ends inside this
    // buffer ducks the music to the buffer's end.
    const bool success = std::any_of(voices_.begin(), voices_.end(), [](const Voice& v) {
        return v.active && v.role == engine::ClipRole::Success;
    });
    const float target = success ? kDucked : 1.0f;
    const float keep = success ? duckKeep_ : returnKeep_;
    if (musicLevels_.size() < count) musicLevels_.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        musicLevel_ = target + (musicLevel_ - target) * keep;
        if (std::fabs(musicLevel_ - target) < 1e-5f) musicLevel_ = target;  // home exactly
        musicLevels_[i] = musicLevel_;
    }
}

void MixBus::mix(float* out, std::size_t count) {
    std::fill_n(out, count, 0.0f);
    duck(count);
    for (Voice& v : voices_) {
        const float gain = v.volume * master_ / 32767.0f;
        const bool music = v.role == engine::ClipRole::Music;
        std::size_t done = 0;
        while (v.active && done < count) {
            // A run stops at the clip's end or the buffer's: a looping clip of 300 samples fills
            // 1024 as 300, 300, 300 and 124. With `frames` at 0 a looping voice would never get
            // further.
            std::size_t run = std::min(count - done, v.frames - v.position);
            const std::int16_t* from = pulled_.data();
            if (v.stream != nullptr) {
                run = std::min(run, pulled_.size());
                v.stream->read(std::span<std::int16_t>(pulled_.data(), run));
            } else {
                from = v.samples + v.position;
            }
            if (music) {
                for (std::size_t i = 0; i < run; ++i)
                    out[done + i] += gain * musicLevels_[done + i] * static_cast<float>(from[i]);
            } else {
                for (std::size_t i = 0; i < run; ++i)
                    out[done + i] += gain * static_cast<float>(from[i]);
            }
            done += run;
            v.position += run;
            if (v.position < v.frames) continue;
            if (v.loop) {
                v.position = 0;
            } else {
                v.active = false;
            }
        }
    }
    limiter_.process(out, count);
}

}  // namespace platform
