/*
 * Adds up the active voices into one float buffer and limits the sum in place.
 */
#include "platform/MixBus.h"

#include <algorithm>
#include <span>

#include "engine/audio/ClipStream.h"

namespace platform {

void MixBus::mix(float* out, std::size_t count) {
    std::fill_n(out, count, 0.0f);
    for (Voice& v : voices_) {
        // Scales 16-bit samples to about -1..1: a sample of 16384 at volume 0.5 adds about 0.25.
        const float gain = v.volume * master_ / 32767.0f;
        std::size_t done = 0;
        while (v.active && done < count) {
            // A run stops at the buffer's or the clip's end, whichever is nearer: with 24 samples
            // left of a loop and 1024 wanted, it takes 24, then rewinds for more.
            std::size_t run = std::min(count - done, v.frames - v.position);
            const std::int16_t* from = pulled_.data();
            if (v.stream != nullptr) {
                run = std::min(run, pulled_.size());
                v.stream->read(std::span<std::int16_t>(pulled_.data(), run));
            } else {
                from = v.samples + v.position;
            }
            for (std::size_t i = 0; i < run; ++i)
                out[done + i] += gain * static_cast<float>(from[i]);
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
