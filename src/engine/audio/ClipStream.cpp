/*
 * Produces a clip's 16-bit samples on demand, one chunk at a time. Each chunk is mixed dry, passed
 * through the plan's finish() with the running echo and narrowed into ahead_, which read() drains
 * across calls of whatever size.
 */
#include "engine/audio/ClipStream.h"

#include <algorithm>

namespace engine {

ClipStream::ClipStream(std::shared_ptr<const StreamPlan> plan)
    : plan_(std::move(plan)), dry_(plan_->start()), echo_(plan_->echoStart()) {
    dry_.reserve(plan_->mostSounding(), plan_->score().mostPitches());
    chunk_.reserve(static_cast<std::size_t>(StreamPlan::kChunk));
    ahead_.reserve(static_cast<std::size_t>(StreamPlan::kChunk));
}

void ClipStream::read(std::span<std::int16_t> out) {
    while (!out.empty()) {
        if (taken_ == ahead_.size()) renderAhead();
        const std::size_t n = std::min(out.size(), ahead_.size() - taken_);
        std::copy_n(ahead_.begin() + static_cast<std::ptrdiff_t>(taken_), n, out.begin());
        taken_ += n;
        out = out.subspan(n);
    }
}

// Every round is heard from the same echo; the dry stream of a loop runs on by itself, and a
// one-shot clip's starts again.
void ClipStream::renderAhead() {
    const std::int64_t frames = plan_->frames();
    // render() has already put a loop back to 0, so this rewinds a one-shot clip.
    if (dry_.position() == frames) dry_.rewind();
    const std::int64_t at = dry_.position();
    if (at == 0) echo_ = plan_->echoStart();
    // render() may not cross the end of the round, so a clip of 2.5 chunks ends on a half-length
    // one.
    const std::int64_t length = std::min(StreamPlan::kChunk, frames - at);
    chunk_.resize(static_cast<std::size_t>(length));
    dry_.render(chunk_);
    ahead_.resize(chunk_.size());
    for (std::int64_t k = 0; k < length; ++k)
        ahead_[k] = plan_->narrowed(plan_->finish(at + k, chunk_[k], echo_));
    taken_ = 0;
}

}  // namespace engine
