#pragma once
// A clip's dry mix (its notes added up, before the echo), produced in order a piece at a time
// with only the notes sounding at that point in memory. Each sample gets the notes' values in
// the score's mixing order, as in the whole render, so the two agree to the bit. A loop runs on
// from its end into its next round.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/audio/ClipScore.h"
#include "engine/audio/NoteSound.h"

namespace engine {

class DryStream {
public:
    /// At the clip's first sample with nothing sounding yet, as a one-shot clip begins.
    /// `score` must outlive the stream and its copies.
    explicit DryStream(const ClipScore& score);
    /// A loop at `position` (0..frames) of a round, with the notes of that round that still sound
    /// there brought to it from their starts, as it is once the clip has played for a while.
    static DryStream at(const ClipScore& score, std::int64_t position);

    /// The index in the round of the sample render() gives first.
    std::int64_t position() const { return position_; }
    /// Gives the next out.size() samples, which must not reach past the end of the round. A loop
    /// then goes on at the start of the next round; a one-shot clip stays at its end.
    void render(std::span<float> out);
    /// Back to the start of a one-shot clip (its notes have all ended at its end).
    void rewind();

    /// The most notes that have sounded at once so far.
    std::size_t mostSounding() const { return mostSounding_; }
    /// Makes room for `notes` notes of up to `pitches` pitches each at once, so that render()
    /// allocates nothing while it stays within them.
    void reserve(std::size_t notes, std::size_t pitches);

private:
    std::uint32_t take();
    void sound(std::uint32_t slot);

    const ClipScore* score_;
    std::vector<NoteSound> pool_;
    std::vector<std::uint32_t> free_;      // slots of pool_ not sounding
    std::vector<std::uint32_t> sounding_;  // slots, in the mixing order of their notes
    std::size_t nextStart_ = 0;            // the next note to begin, in score_->byStart()
    std::int64_t position_ = 0;
    std::size_t mostSounding_ = 0;
};

}  // namespace engine
