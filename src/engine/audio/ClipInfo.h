#pragma once
// Everything data/sounds.json says about one clip: its length, whether it loops, its level and
// the voices it is synthesised from.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/audio/Voice.h"

namespace engine {

/// A soft repeat of the whole mix, which makes a tune sound less dry.
struct Echo {
    float delay = 0.25f;    ///< seconds between repeats
    float feedback = 0.3f;  ///< each repeat's level relative to the one before, 0..0.9
    float mix = 0.2f;       ///< level of the repeats against the dry mix, 0..1
};

/// What a clip is in the mix: the music gives way under a success, which stands out from it.
enum class ClipRole : std::uint8_t {
    Effect,   ///< every other sound
    Success,  ///< a chore done: the music is turned down while it sounds
    Music,    ///< turned down under a success and brought back after it
};

struct ClipInfo {
    double lengthSeconds = 0.0;
    ClipRole role = ClipRole::Effect;
    bool loop = false;
    /// Peak level of the rendered clip as a fraction of full scale (minus a little headroom);
    /// it is already applied to the rendered samples, so a mixer plays them unscaled.
    float volume = 1.0f;
    double tempo = 0.0;      ///< beats per minute of note lists; 0 when the clip has none
    std::uint64_t seed = 0;  ///< seeds the noise and bubbles, so every render is identical
    std::optional<Echo> echo;
    std::vector<Voice> voices;
};

}  // namespace engine
