#pragma once
// A compact note list, as written in data/sounds.json, turned into timed notes.
//
// Tokens are separated by spaces: `C5:1` is middle-high C held one beat, `C4+E4+G4:2` a chord of
// two beats, `r:0.5` half a beat of rest, `x:1` a pitchless hit (for noise voices), and `@0.6`
// after any note sets its loudness (default 1). Note names are A to G, an optional `#` or `b`,
// and an octave 0 to 8 (A4 = 440 Hz).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct Note {
    double startBeat = 0.0;      ///< beats from the start of the list
    double beats = 0.0;          ///< how long the note is held, in beats
    std::vector<float> pitches;  ///< Hz, one per chord tone; empty for a pitchless hit
    float velocity = 1.0f;       ///< loudness 0..1
};

class Melody {
public:
    /// Parses a note list when a sound file is loaded. On failure returns nothing and sets
    /// `error` to a message naming the token, e.g. `token 3 "H5:1": unknown note name`.
    static std::optional<Melody> parse(std::string_view text, std::string& error);

    /// Adds the notes of `text` after those already there, for lists written as several
    /// phrases. On failure returns false with `error` as for parse(), tokens counted within
    /// `text`; the melody is then incomplete and should be dropped.
    bool append(std::string_view text, std::string& error);

    /// True once some note (not only rests) is in the list.
    bool empty() const { return notes_.empty(); }

    /// Frequency in Hz of a note name such as "A4" or "C#5"; nothing if it is not one.
    static std::optional<float> frequency(std::string_view name);

    const std::vector<Note>& notes() const { return notes_; }
    /// Length of the whole list in beats, rests included.
    double lengthBeats() const { return lengthBeats_; }
    /// True when the notes are pitchless hits (`x`); a list mixing hits and pitched notes is
    /// refused.
    bool pitchless() const { return hits_; }

private:
    std::vector<Note> notes_;
    double lengthBeats_ = 0.0;
    bool hits_ = false;
    bool pitched_ = false;
};

}  // namespace engine
