/*
 * Lays a clip's voices out as one flat list of notes measured in samples. The constructor fixes
 * the clip's length, then takes the voices in order: bubble voices scatter random notes, the
 * others go through eventsOf() in seconds and are then rounded to samples. Chord pitches share one
 * array, in which each note holds an offset and a count. The order by start is built last, over
 * the finished list.
 */
#include "engine/audio/ClipScore.h"

#include "engine/Random.h"

namespace engine {

namespace {

// One sounding of a voice, before it is rounded to samples and fitted to the clip.
struct Event {
    double start = 0.0;  // seconds
    float gate = 0.0f;   // seconds held
    std::vector<float> pitches;
    float velocity = 1.0f;
};

std::vector<Event> eventsOf(const Voice& voice, const ClipInfo& clip, const ClipTimeline& time) {
    std::vector<Event> events;
    if (voice.melody) {
        // A voice with a melody needs a tempo above zero.
        const double secondsPerBeat = 60.0 / clip.tempo;
        const double listBeats = voice.melody->lengthBeats();
        for (int r = 0; r < voice.repeat; ++r) {
            for (const Note& note : voice.melody->notes()) {
                // At tempo 120, a note on beat 1 of a 4-beat list falls on beat 5 in the second
                // repeat, 2.5 seconds after the voice's start.
                const double beat = r * listBeats + note.startBeat;
                events.push_back({voice.start + beat * secondsPerBeat,
                                  static_cast<float>(note.beats * secondsPerBeat), note.pitches,
                                  note.velocity});
            }
        }
        return events;
    }
    float gate = voice.duration.value_or(0.0f);
    if (!voice.duration) {
        // Without a duration the voice is held so that its envelope ends with the clip. In a 3
        // second clip, a start at 0.5 and an envelope of 0.25 at zero gate leave a gate of 2.25. A
        // voice starting too late for that gets zero.
        const double untilEnd = time.seconds() - voice.start - voice.envelope.length(0.0f);
        gate = static_cast<float>(std::max(0.0, untilEnd));
    }
    events.push_back({voice.start, gate, {voice.pitch}, 1.0f});
    return events;
}

std::uint64_t voiceSeed(std::uint64_t clipSeed, std::size_t voiceIndex) {
    // Multiplying by an odd constant modulo 2^64 gives different indices different seeds. The
    // added 1 keeps voice 0 from using the clip's seed unchanged.
    return clipSeed ^ (0x9E3779B97F4A7C15ull * (voiceIndex + 1));
}

}  // namespace

std::size_t clipFrames(const ClipInfo& clip, int sampleRate) {
    // Written as a negated comparison so that a NaN length also counts as empty.
    if (sampleRate <= 0 || !(clip.lengthSeconds > 0.0)) return 0;
    return static_cast<std::size_t>(
        std::max<std::int64_t>(0, std::llround(clip.lengthSeconds * sampleRate)));
}

ClipScore::ClipScore(const ClipInfo& clip, int sampleRate)
    : clip_(&clip),
      time_{sampleRate, static_cast<std::int64_t>(clipFrames(clip, sampleRate)), clip.loop} {
    // The steps below need a real length: place() takes a remainder by the frame count and
    // seconds() divides by the rate.
    if (time_.frames <= 0) return;
    for (std::uint32_t v = 0; v < clip.voices.size(); ++v) {
        if (clip.voices[v].source == VoiceSource::Bubbles) {
            addBubbles(v);
        } else {
            addEvents(v);
        }
    }
    byStart_.resize(notes_.size());
    for (std::uint32_t i = 0; i < byStart_.size(); ++i) byStart_[i] = i;
    // Indices are sorted instead of the notes, because float sums depend on the order of adding
    // and notes_ must keep the mixing order. The sort is stable so that notes starting together
    // keep that order too.
    std::stable_sort(byStart_.begin(), byStart_.end(), [this](std::uint32_t a, std::uint32_t b) {
        return notes_[a].first < notes_[b].first;
    });
}

std::uint64_t ClipScore::seedOf(std::uint32_t voice) const {
    return voiceSeed(clip_->seed, voice);
}

bool ClipScore::runsThroughLoop(const Voice& voice) const {
    return time_.loop && !voice.melody && !voice.duration;
}

std::int64_t ClipScore::longest(const Note& note) const {
    if (!clip_->voices[note.voice].filter.enabled) return note.count;
    // An upper bound: at 44100 Hz the ringing allowance is 441000 samples.
    return note.count + std::llround(kLongestRingSeconds * time_.rate);
}

// Each bubble's place, pitch and loudness come from the voice's own random sequence, drawn in
// turn even for a bubble that falls outside the clip, so every bubble keeps its draw.
void ClipScore::addBubbles(std::uint32_t v) {
    const Voice& voice = clip_->voices[v];
    const Bubbles& b = voice.bubbles;
    Random random(seedOf(v));
    // Even a very low rate gives one bubble.
    const auto count = std::max<std::int64_t>(1, std::llround(b.rate * time_.seconds()));
    // A one-shot clip keeps every bubble whole inside it; a loop lets them ring over the seam.
    const double latest = time_.loop ? time_.seconds() : std::max(0.0, time_.seconds() - b.life);
    const auto lifeFrames = std::max<std::int64_t>(1, std::llround(b.life * time_.rate));
    const double pitchSpan = std::log2(b.maxPitch / b.minPitch);
    for (std::int64_t n = 0; n < count; ++n) {
        // Place, pitch and loudness are drawn in this order; swapping the draws would change how a
        // given seed sounds.
        const std::int64_t first = std::llround(random.value() * latest * time_.rate);
        // Spreads pitches evenly by octave, not by hertz: between 200 and 800 Hz a draw of 0.5
        // gives 400. Both limits must be above zero.
        const double pitch = b.minPitch * std::exp2(pitchSpan * random.value());
        const float amplitude = 0.4f + 0.6f * random.value();
        const std::int64_t start = time_.place(first);
        if (start < 0) continue;
        Note note;
        note.voice = v;
        note.first = start;
        // Only a one-shot clip cuts the count at its end; bubbleLife keeps the whole length either
        // way.
        note.count = time_.loop ? lifeFrames : std::min(lifeFrames, time_.frames - start);
        note.bubblePitch = pitch;
        note.bubbleAmplitude = amplitude;
        note.bubbleLife = lifeFrames;
        notes_.push_back(note);
    }
}

void ClipScore::addEvents(std::uint32_t v) {
    const Voice& voice = clip_->voices[v];
    for (const Event& event : eventsOf(voice, *clip_, time_)) {
        Note note;
        note.voice = v;
        // With 1000 frames, a start at 1200 wraps to 200 in a loop and is dropped in a one-shot
        // clip.
        note.first = time_.place(std::llround(event.start * time_.rate));
        if (note.first < 0) continue;
        // A voice that runs through the loop fills it exactly once, whatever its gate. Other notes
        // in a loop may outlast the clip's end and wrap.
        note.count = runsThroughLoop(voice)
                         ? time_.frames
                         : std::llround(voice.envelope.length(event.gate) * time_.rate);
        if (!time_.loop) note.count = std::min(note.count, time_.frames - note.first);
        // Skipped before any pitches are stored, so the shared array holds none without a note.
        if (note.count <= 0) continue;
        note.gate = event.gate;
        note.velocity = event.velocity;
        if (voice.source != VoiceSource::Noise) {
            // An offset stays valid when the array grows and moves; a pointer would not.
            note.pitchBegin = static_cast<std::uint32_t>(pitches_.size());
            note.pitchCount = static_cast<std::uint32_t>(event.pitches.size());
            pitches_.insert(pitches_.end(), event.pitches.begin(), event.pitches.end());
            mostPitches_ = std::max<std::size_t>(mostPitches_, event.pitches.size());
        }
        notes_.push_back(note);
    }
}

}  // namespace engine
