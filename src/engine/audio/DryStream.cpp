#include "engine/audio/DryStream.h"

#include <algorithm>

namespace engine {

DryStream::DryStream(const ClipScore& score) : score_(&score) {}

DryStream::Seek::Seek(const ClipScore& score, std::int64_t position)
    : stream_(score), position_(position) {}

bool DryStream::Seek::step(std::int64_t budget) {
    const ClipScore& score = *stream_.score_;
    const auto& notes = score.notes();
    while (!arrived_ && budget > 0) {
        if (!bringing_) {
            if (note_ == notes.size()) {
                arrive();
                break;
            }
            const ClipScore::Note& note = notes[note_];
            if (note.first >= position_ || note.first + score.longest(note) <= position_) {
                ++note_;
                continue;
            }
            slot_ = stream_.take();
            stream_.pool_[slot_].start(score, note_);
            at_ = note.first;
            bringing_ = true;
        }
        NoteSound& s = stream_.pool_[slot_];
        const std::int64_t end = std::min(position_, at_ + budget);
        budget -= end - at_;
        for (; at_ < end && !s.done(); ++at_) s.next();
        if (at_ < position_ && !s.done()) continue;  // on its way still: the budget is spent
        if (s.done()) {
            stream_.free_.push_back(slot_);
        } else {
            stream_.sound(slot_);
        }
        bringing_ = false;
        ++note_;
    }
    return arrived_;
}

void DryStream::Seek::arrive() {
    const ClipScore& score = *stream_.score_;
    const auto& notes = score.notes();
    const auto& starts = score.byStart();
    stream_.nextStart_ = static_cast<std::size_t>(
        std::partition_point(starts.begin(), starts.end(),
                             [&](std::uint32_t n) { return notes[n].first < position_; }) -
        starts.begin());
    stream_.position_ = position_;
    if (position_ == score.time().frames) {
        stream_.position_ = 0;
        stream_.nextStart_ = 0;
    }
    arrived_ = true;
}

std::uint32_t DryStream::take() {
    if (free_.empty()) {
        free_.push_back(static_cast<std::uint32_t>(pool_.size()));
        pool_.emplace_back().reserve(score_->mostPitches());
    }
    const std::uint32_t slot = free_.back();
    free_.pop_back();
    return slot;
}

// Into the sounding notes, keeping them in mixing order.
void DryStream::sound(std::uint32_t slot) {
    const std::uint32_t note = pool_[slot].note();
    const auto place = std::upper_bound(
        sounding_.begin(), sounding_.end(), note,
        [this](std::uint32_t n, std::uint32_t other) { return n < pool_[other].note(); });
    sounding_.insert(place, slot);
    mostSounding_ = std::max(mostSounding_, sounding_.size());
}

void DryStream::reserve(std::size_t notes, std::size_t pitches) {
    while (pool_.size() < notes) {
        free_.push_back(static_cast<std::uint32_t>(pool_.size()));
        pool_.emplace_back();
    }
    for (NoteSound& s : pool_) s.reserve(pitches);
    free_.reserve(pool_.size());
    sounding_.reserve(pool_.size());
}

void DryStream::render(std::span<float> out) {
    std::fill(out.begin(), out.end(), 0.0f);
    const auto length = static_cast<std::int64_t>(out.size());
    const std::int64_t end = position_ + length;
    const auto& notes = score_->notes();
    const auto& starts = score_->byStart();
    for (; nextStart_ < starts.size() && notes[starts[nextStart_]].first < end; ++nextStart_) {
        const std::uint32_t slot = take();
        pool_[slot].start(*score_, starts[nextStart_]);
        sound(slot);
    }
    for (const std::uint32_t slot : sounding_) {
        NoteSound& s = pool_[slot];
        for (std::int64_t k = s.index() - position_; k < length && !s.done(); ++k)
            out[k] += s.next();
    }
    std::erase_if(sounding_, [this](std::uint32_t slot) {
        if (!pool_[slot].done()) return false;
        free_.push_back(slot);
        return true;
    });
    position_ = end;
    if (position_ == score_->time().frames && score_->time().loop) {
        position_ = 0;
        nextStart_ = 0;
    }
}

void DryStream::rewind() {
    for (const std::uint32_t slot : sounding_) free_.push_back(slot);
    sounding_.clear();
    position_ = 0;
    nextStart_ = 0;
}

}  // namespace engine
