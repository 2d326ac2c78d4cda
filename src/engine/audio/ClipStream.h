#pragma once
// One voice's playing of a long clip, synthesised a chunk ahead of what the mixer takes, so the
// clip never exists whole: the mixer pulls the samples as it plays them. They are the samples of
// the whole render, round after round of a loop.
//
// Made on the main thread; read() then runs on the audio thread and allocates nothing.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/audio/DryStream.h"
#include "engine/audio/EchoLine.h"
#include "engine/audio/StreamPlan.h"

namespace engine {

class ClipStream {
public:
    explicit ClipStream(std::shared_ptr<const StreamPlan> plan);

    /// The clip's length in samples.
    std::size_t frames() const { return static_cast<std::size_t>(plan_->frames()); }
    /// Fills `out` with the clip's next samples; after its last sample it begins again.
    void read(std::span<std::int16_t> out);

private:
    void renderAhead();

    std::shared_ptr<const StreamPlan> plan_;
    DryStream dry_;
    EchoLine echo_;
    std::vector<float> chunk_;
    std::vector<std::int16_t> ahead_;
    std::size_t taken_ = 0;  // of ahead_
};

}  // namespace engine
