#pragma once
// Attack-decay-sustain-release loudness curve of one note, in seconds and levels 0..1.
// Inline: it is evaluated for every sample of every note.

namespace engine {

struct Envelope {
    float attack = 0.005f;  ///< seconds from silence to full level
    float decay = 0.0f;     ///< seconds from full level down to the sustain level
    float sustain = 1.0f;   ///< level held while the note is down, 0..1
    float release = 0.02f;  ///< seconds from the level at note-off down to silence

    /// Level at `t` seconds after note-on for a note held `gate` seconds. Never jumps: a note
    /// released during its attack or decay fades out from the level it had reached.
    float level(float t, float gate) const {
        if (t <= 0.0f) return 0.0f;
        if (t < gate) return held(t);
        const float r = effectiveRelease();
        const float since = t - gate;
        if (since >= r) return 0.0f;
        const float x = 1.0f - since / r;
        return held(gate) * x * x;
    }

    /// Seconds the note sounds in all, release included, when it is held `gate` seconds. A note
    /// that has decayed to a zero sustain before its release is silent from then on.
    float length(float gate) const {
        const float decayed = effectiveAttack() + decay;
        if (sustain <= 0.0f && decay > 0.0f && gate >= decayed) return decayed;
        return gate + effectiveRelease();
    }

private:
    // Instant edges click, so every edge takes at least a millisecond or two.
    float effectiveAttack() const { return attack > 0.001f ? attack : 0.001f; }
    float effectiveRelease() const { return release > 0.002f ? release : 0.002f; }
    // Decay and release follow a squared curve: it falls quickly at first and lands softly,
    // which sounds closer to a struck or plucked thing than a straight line.
    float held(float t) const {
        const float a = effectiveAttack();
        if (t < a) return t / a;
        if (decay <= 0.0f || t >= a + decay) return sustain;
        const float x = 1.0f - (t - a) / decay;
        return sustain + (1.0f - sustain) * x * x;
    }
};

}  // namespace engine
