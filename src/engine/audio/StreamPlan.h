#pragma once
// What a long clip needs before it can stream, found once by running the clip through in pieces
// without keeping it: the notes sounding as a round begins, the echo as it stands when the round
// that is heard begins, the clip's dry end (which a loop's start echoes) and the level that
// brings the clip's peak to its volume. Every stream of the clip starts from it (ClipStream).
//
// A loop can stream when none of its notes outlasts the loop less the echo's delay, so that a
// round begins with only notes of the round before still sounding; a one-shot clip always can.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/ClipInfo.h"
#include "engine/audio/ClipScore.h"
#include "engine/audio/DryStream.h"
#include "engine/audio/EchoLine.h"
#include "engine/audio/EdgeFade.h"

namespace engine {

class StreamPlan {
public:
    /// Samples of the dry mix a stream works on at once.
    static constexpr std::int64_t kChunk = 1024;

    /// True when the clip can stream at `sampleRate` (see above).
    static bool suits(const ClipInfo& clip, int sampleRate);

    /// Finds the plan in steps.
    class Builder {
    public:
        /// `clip` must suit streaming and outlive the plan.
        Builder(const ClipInfo& clip, int sampleRate);
        /// Runs about `budget` samples of the clip; true once the plan is ready to take.
        bool step(std::int64_t budget);
        /// The plan, once step() has returned true; called once.
        std::shared_ptr<const StreamPlan> take();

    private:
        // Tail: a loop's dry end, kept for the echo; Warm: the echo's rounds before the one that
        // is heard; Peak: the heard round, for its peak.
        enum class Phase { Tail, Warm, Peak, Done };
        void enterRound();
        void endRound();

        std::unique_ptr<StreamPlan> plan_;
        DryStream dry_;
        EchoLine echo_;
        Phase phase_ = Phase::Peak;
        int warmRounds_ = 0;
        float peak_ = 0.0f;
        std::vector<float> chunk_;
    };

    const ClipScore& score() const { return *score_; }
    std::int64_t frames() const { return score_->time().frames; }
    /// The dry mix as a round begins, and the echo as the heard round begins.
    const DryStream& start() const { return start_; }
    const EchoLine& echoStart() const { return echoStart_; }
    /// The most notes sounding at once, for a stream to make room for.
    std::size_t mostSounding() const { return mostSounding_; }

    /// Sample `i` of the heard round, whose dry value is `dry`, as the whole render leaves it
    /// before its level: echoed (through `echo`) and, in a one-shot clip, faded.
    float finish(std::int64_t i, float dry, EchoLine& echo) const;
    /// A finished sample at the clip's level, in 16 bits.
    std::int16_t narrowed(float finished) const;

private:
    explicit StreamPlan(const ClipInfo& clip, int sampleRate);

    std::unique_ptr<ClipScore> score_;
    EdgeFade fade_;
    DryStream start_;
    EchoLine echoStart_;
    std::vector<float> dryEnd_;
    bool scaled_ = false;
    float scale_ = 1.0f;
    std::size_t mostSounding_ = 0;
};

}  // namespace engine
