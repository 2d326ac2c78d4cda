/*
 * Turns a clip's score into finished samples, in calls whose note work the caller bounds. Each
 * step() picks up the sounding note where the last call left it and adds its samples into the
 * caller's buffer. Once the score has no more notes, finish() runs a single time over the whole
 * buffer. Until step() returns true the buffer holds a partial, unscaled sum.
 */
#include "engine/audio/ClipRender.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/audio/EchoLine.h"
#include "engine/audio/EdgeFade.h"
#include "engine/audio/Synth.h"

namespace engine {

ClipRender::ClipRender(const ClipInfo& clip, int sampleRate, std::span<float> out)
    : score_(clip, sampleRate), mix_(out) {
    // finish() walks the buffer by the score's frame count, so the two lengths must agree exactly.
    if (static_cast<std::int64_t>(out.size()) != score_.time().frames)
        throw std::length_error("a clip's render needs a buffer of the clip's length");
    std::fill(mix_.begin(), mix_.end(), 0.0f);
    done_ = mix_.empty();
}

float ClipRender::scaleFor(float volume, float peak) {
    // Volume 0.5 and peak 2 give a quarter of the headroom factor. The peak must be above zero,
    // which finish() checks first.
    return volume * Synth::kHeadroom / peak;
}

bool ClipRender::step(std::int64_t budget) {
    if (done_) return true;
    const auto& notes = score_.notes();
    // If the last note ends just as the budget runs out, this call returns false and the next one
    // finishes. The work of finish() is not counted against the budget.
    do {
        if (sound_.done()) {
            if (next_ == notes.size()) {
                finish();
                return true;
            }
            sound_.start(score_, next_++);
        }
        for (; !sound_.done() && budget > 0; --budget) {
            const std::int64_t at = sound_.index();
            const float value = sound_.next();
            mix_[static_cast<std::size_t>(at)] += value;
        }
    } while (budget > 0);
    return false;
}

void ClipRender::finish() {
    done_ = true;
    const ClipInfo& clip = score_.clip();
    const ClipTimeline& time = score_.time();
    if (clip.echo) {
        EchoLine echo(*clip.echo, time);
        if (echo.active()) {
            // The loop's first samples hear the dry end, which no round has changed yet when
            // they are reached.
            const float* dryEnd = mix_.data() + (time.frames - echo.delay());
            for (int round = 0; round < echo.rounds(); ++round) {
                // The mix stays dry until the last round, so each round feeds the echo line the
                // same input.
                const bool last = round == echo.rounds() - 1;
                for (std::int64_t i = 0; i < time.frames; ++i) {
                    const float wet = echo.wet(i, mix_[i], dryEnd);
                    if (last) mix_[i] += echo.mix() * wet;
                }
            }
        }
    }
    // A loop gets no fades, since a dip at either end would be heard at the seam.
    if (!clip.loop) {
        const EdgeFade fade(time.frames, time.rate);
        for (std::int64_t k = 0; k < fade.in(); ++k) mix_[k] = fade.apply(k, mix_[k]);
        for (std::int64_t k = time.frames - fade.out(); k < time.frames; ++k)
            mix_[k] = fade.apply(k, mix_[k]);
    }
    // Measured after echo and fades, because both change the peak.
    float peak = 0.0f;
    for (const float s : mix_) peak = std::max(peak, std::fabs(s));
    if (peak > 0.0f) {
        const float scale = scaleFor(clip.volume, peak);
        for (float& s : mix_) s *= scale;
    }
}

}  // namespace engine
