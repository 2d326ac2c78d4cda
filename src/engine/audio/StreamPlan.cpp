/*
 * Runs a clip through once, in chunks, to collect what its streams start from. The Builder moves
 * through phases: Tail records a loop's dry end if it has an echo, Warm runs the echo up to the
 * heard round, and Peak measures that round to set the level. DryStream supplies the samples and
 * EchoLine carries the echo's state between them, so they have to be taken in order.
 */
#include "engine/audio/StreamPlan.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "engine/audio/ClipRender.h"
#include "engine/audio/ClipSamples.h"

namespace engine {

namespace {

EchoLine echoOf(const ClipScore& score) {
    const ClipInfo& clip = score.clip();
    return clip.echo ? EchoLine(*clip.echo, score.time()) : EchoLine();
}

}  // namespace

bool StreamPlan::suits(const ClipInfo& clip, int sampleRate) {
    const ClipScore score(clip, sampleRate);
    const ClipTimeline& time = score.time();
    if (time.frames <= 0) return false;
    if (!time.loop) return true;
    const std::int64_t room = time.frames - echoOf(score).delay();
    // Strictly shorter: in a loop of 48000 samples with a delay of 12000, a note of 35999 fits and
    // one of 36000 does not.
    return std::all_of(score.notes().begin(), score.notes().end(),
                       [&](const ClipScore::Note& n) { return score.longest(n) < room; });
}

// score_ must stay declared before fade_ and start_, which are built from it; members are
// initialised in order of declaration.
StreamPlan::StreamPlan(const ClipInfo& clip, int sampleRate)
    : score_(std::make_unique<ClipScore>(clip, sampleRate)),
      fade_(score_->time().frames, sampleRate),
      start_(*score_) {}

float StreamPlan::finish(std::int64_t i, float dry, EchoLine& echo) const {
    float y = dry;
    if (echo.active()) y = dry + echo.mix() * echo.wet(i, dry, dryEnd_.data());
    // The fade comes after the echo so that it covers the echo too. A loop is left alone, since
    // fading its ends would be heard at the seam.
    if (!score_->time().loop && fade_.touches(i)) y = fade_.apply(i, y);
    return y;
}

std::int16_t StreamPlan::narrowed(float finished) const {
    return ClipSamples::narrow(scaled_ ? finished * scale_ : finished);
}

// A loop with an echo starts where its dry end begins, to keep it; one without starts at the
// end of a round, so that the notes ringing over the seam are sounding. A one-shot clip simply
// starts at its start.
StreamPlan::Builder::Builder(const ClipInfo& clip, int sampleRate)
    : plan_(new StreamPlan(clip, sampleRate)), dry_(*plan_->score_), echo_(echoOf(*plan_->score_)) {
    const ClipScore& score = *plan_->score_;
    const std::int64_t frames = score.time().frames;
    chunk_.resize(static_cast<std::size_t>(kChunk));
    // The last of the echo's rounds is the heard one, so 3 rounds leave 2 to warm up.
    warmRounds_ = echo_.rounds() - 1;
    if (score.time().loop && echo_.active()) {
        dry_ = DryStream::at(score, frames - echo_.delay());
        plan_->dryEnd_.resize(static_cast<std::size_t>(echo_.delay()));
        phase_ = Phase::Tail;
        return;
    }
    if (score.time().loop) dry_ = DryStream::at(score, frames);
    enterRound();
}

// The dry stream is now as every round begins.
void StreamPlan::Builder::enterRound() {
    // Copied before the round is rendered, while dry_ still stands at its beginning.
    plan_->start_ = dry_;
    phase_ = warmRounds_ > 0 ? Phase::Warm : Phase::Peak;
    if (phase_ == Phase::Peak) plan_->echoStart_ = echo_;
}

void StreamPlan::Builder::endRound() {
    switch (phase_) {
        case Phase::Tail:
            enterRound();
            break;
        case Phase::Warm:
            if (--warmRounds_ == 0) {
                plan_->echoStart_ = echo_;
                phase_ = Phase::Peak;
            }
            break;
        case Phase::Peak:
            // A silent clip has no peak to scale from, so it keeps its samples as they are.
            plan_->scaled_ = peak_ > 0.0f;
            if (plan_->scaled_)
                plan_->scale_ = ClipRender::scaleFor(plan_->score_->clip().volume, peak_);
            plan_->mostSounding_ = dry_.mostSounding();
            phase_ = Phase::Done;
            break;
        case Phase::Done:
            break;
    }
}

// Work is done in whole chunks, so a call may overrun its budget by up to kChunk - 1 samples.
bool StreamPlan::Builder::step(std::int64_t budget) {
    const std::int64_t frames = plan_->frames();
    const std::int64_t tailStart = frames - echo_.delay();
    while (phase_ != Phase::Done && budget > 0) {
        const std::int64_t at = dry_.position();
        // Cut at the round's end, so a chunk belongs to one round and the phase changes only
        // between chunks.
        const std::int64_t length = std::min(kChunk, frames - at);
        const std::span<float> chunk(chunk_.data(), static_cast<std::size_t>(length));
        dry_.render(chunk);
        budget -= length;
        for (std::int64_t k = 0; k < length; ++k) {
            const std::int64_t i = at + k;
            switch (phase_) {
                case Phase::Tail:
                    plan_->dryEnd_[static_cast<std::size_t>(i - tailStart)] = chunk[k];
                    break;
                case Phase::Warm:
                    // The result is dropped; the call is made to advance the echo's state.
                    echo_.wet(i, chunk[k], plan_->dryEnd_.data());
                    break;
                case Phase::Peak:
                    peak_ = std::max(peak_, std::fabs(plan_->finish(i, chunk[k], echo_)));
                    break;
                case Phase::Done:
                    break;
            }
        }
        if (at + length == frames) endRound();
    }
    return phase_ == Phase::Done;
}

// Leaves the builder without a plan, so step() must not be called afterwards.
std::shared_ptr<const StreamPlan> StreamPlan::Builder::take() {
    return std::shared_ptr<const StreamPlan>(std::move(plan_));
}

}  // namespace engine
