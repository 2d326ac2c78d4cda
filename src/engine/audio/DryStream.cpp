/*
 * Adds a clip's notes into a dry mix block by block, running each note in a reusable pool slot.
 * Between calls a slot is either in free_ or in sounding_: render() takes one for each note due
 * within the block, mixes everything sounding, then hands finished slots back. A note must be
 * started in its slot before sound() files it, because its place follows from its note number.
 */
#include "engine/audio/DryStream.h"

#include <algorithm>

namespace engine {

DryStream::DryStream(const ClipScore& score) : score_(&score) {}

DryStream DryStream::at(const ClipScore& score, std::int64_t position) {
    DryStream stream(score);
    const auto& notes = score.notes();
    for (std::uint32_t n = 0; n < notes.size(); ++n) {
        const ClipScore::Note& note = notes[n];
        // Skips notes not begun before `position` and those surely over: at position 100 a note
        // from 40 lasting at most 60 is dropped, one of 61 is kept.
        if (note.first >= position || note.first + score.longest(note) <= position) continue;
        const std::uint32_t slot = stream.take();
        // take() may grow pool_ and move its elements, so the reference is made only afterwards.
        NoteSound& s = stream.pool_[slot];
        s.start(score, n);
        // The note is run through sample by sample because oscillator phase, glide and filter
        // state build up that way.
        for (std::int64_t k = note.first; k < position && !s.done(); ++k) s.next();
        if (s.done()) {
            stream.free_.push_back(slot);
        } else {
            stream.sound(slot);
        }
    }
    const auto& starts = score.byStart();
    stream.nextStart_ = static_cast<std::size_t>(
        std::partition_point(starts.begin(), starts.end(),
                             [&](std::uint32_t n) { return notes[n].first < position; }) -
        starts.begin());
    stream.position_ = position;
    if (position == score.time().frames) {
        stream.position_ = 0;
        stream.nextStart_ = 0;
    }
    return stream;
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
    // Float sums depend on their order, so this order must hold. A note still ringing when its
    // next round begins stays ahead of the new copy, as upper_bound places equals last.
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
        // A note begun in this block enters partway: with position_ 1000 and a start at 1010, k
        // begins at 10.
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
