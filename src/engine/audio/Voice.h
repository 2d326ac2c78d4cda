#pragma once
// One layer of a synthesised clip, as data: what sounds (a tone, noise or bubbles), when (one
// held note or a note list), how it is shaped (envelope, vibrato, tremolo, filter) and how loud.

#include <optional>

#include "engine/audio/AudioFilter.h"
#include "engine/audio/Envelope.h"
#include "engine/audio/Melody.h"
#include "engine/audio/Oscillator.h"

namespace engine {

enum class VoiceSource { Sine, Triangle, Square, Saw, Noise, Bubbles };

/// A slow periodic wobble. In a looping clip its rate is nudged to whole cycles per loop.
struct Lfo {
    float rate = 0.0f;   ///< Hz
    float depth = 0.0f;  ///< semitones (vibrato), fraction 0..1 (tremolo) or octaves (filter)
    bool active() const { return rate > 0.0f && depth > 0.0f; }
};

struct VoiceFilter {
    bool enabled = false;
    FilterType type = FilterType::Lowpass;
    float cutoff = 1000.0f;  ///< Hz (centre frequency for a band-pass)
    float q = 0.707f;
    Lfo wobble;  ///< moves the cutoff up and down by `depth` octaves
};

/// Random short rising chirps, the sound a bubble makes when it pops or forms.
struct Bubbles {
    float rate = 10.0f;        ///< bubbles per second
    float minPitch = 400.0f;   ///< Hz
    float maxPitch = 1200.0f;  ///< Hz
    float rise = 5.0f;         ///< semitones each bubble climbs during its life
    float life = 0.04f;        ///< seconds one bubble sounds
};

struct Voice {
    VoiceSource source = VoiceSource::Sine;
    float gain = 1.0f;       ///< level relative to the other voices of the clip, 0..1
    float pitch = 0.0f;      ///< Hz, tone voices without a note list
    float sweep = 0.0f;      ///< semitones the pitch glides from the start of each note
    float sweepTime = 0.0f;  ///< seconds the glide takes; 0 spreads it over the held note
    float start = 0.0f;      ///< seconds into the clip when the voice (or its note list) begins
    /// Seconds a voice without notes is held before its release. Unset: held so that the release
    /// ends with the clip, or, in a looping clip, sounding through the whole loop.
    std::optional<float> duration;
    Envelope envelope;
    Lfo vibrato;
    Lfo tremolo;
    float detune = 0.0f;  ///< cents of a second, slightly sharp copy of the tone (0: none)
    VoiceFilter filter;
    std::optional<Melody> melody;
    int repeat = 1;  ///< times the note list is played back to back
    Bubbles bubbles;

    bool isTone() const { return source < VoiceSource::Noise; }
    Waveform waveform() const {
        switch (source) {
            case VoiceSource::Triangle:
                return Waveform::Triangle;
            case VoiceSource::Square:
                return Waveform::Square;
            case VoiceSource::Saw:
                return Waveform::Saw;
            default:
                return Waveform::Sine;
        }
    }
};

}  // namespace engine
