#pragma once
// The feedback delay that echoes a clip's mix, a sample at a time: only the last `delay` samples
// of the dry mix and of the repeats are kept. In a loop the repeats that fall past the end come
// back at the start, found by going round the loop until what still circulates is inaudible:
// the mix is run through the line rounds() times and the last round is what sounds.

#include <cstdint>
#include <vector>

#include "engine/audio/ClipInfo.h"
#include "engine/audio/ClipScore.h"

namespace engine {

class EchoLine {
public:
    /// A line that does nothing (see active()).
    EchoLine() = default;
    EchoLine(const Echo& echo, const ClipTimeline& time);

    /// False when the echo would add nothing (no mix, or a delay of no samples or of the whole
    /// clip); the mix is then left as it is.
    bool active() const { return delay_ > 0; }
    /// How many times the mix goes through the line; only the last round is heard.
    int rounds() const { return rounds_; }
    /// Samples between the dry sound and its first repeat.
    std::int64_t delay() const { return delay_; }
    /// The level of the repeats against the dry mix.
    float mix() const { return mix_; }

    /// Takes sample `i` of a round (counted from the round's start), whose dry value is `dry`,
    /// and returns the repeats sounding with it. `dryEnd` holds the last delay() dry samples of
    /// the clip; a loop's first delay() samples hear them.
    float wet(std::int64_t i, float dry, const float* dryEnd);

private:
    std::int64_t delay_ = 0;
    float feedback_ = 0.0f;
    float mix_ = 0.0f;
    bool loop_ = false;
    int rounds_ = 1;
    // Slot t % delay holds what was written `delay` samples before sample t, counting samples
    // on across rounds, so at the start of a round it holds the end of the one before.
    std::vector<float> repeats_;
    std::vector<float> dry_;
    std::int64_t t_ = 0;
};

}  // namespace engine
