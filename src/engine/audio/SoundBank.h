#pragma once
// The game's clip catalogue: every sound and the music, read from data/sounds.json and
// synthesised on request. Queries are cheap; rendering is the costly part and is const and
// thread-safe, so the music can render on a worker thread while the effects render elsewhere.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/LoadResult.h"
#include "engine/audio/ClipInfo.h"

namespace engine {

class SoundBank {
public:
    /// Called at start-up with the path of sounds.json. A failure names the file and the field,
    /// e.g. "data/sounds.json: sounds.click.length: expected a positive number".
    static LoadResult<SoundBank> load(const std::filesystem::path& path);

    /// As load(), from JSON text already in memory; `fileName` is what messages call it.
    static LoadResult<SoundBank> parse(std::string_view json, const std::string& fileName);

    /// The clip of that exact name, or null when there is none.
    const ClipInfo* find(std::string_view name) const;

    /// Every clip name, in byte order.
    std::vector<std::string> names() const;

    /// Mono 16-bit samples of the clip at `sampleRate` Hz: round(length * rate) of them, the
    /// clip's volume already applied. The same bytes on every call. Empty for an unknown name.
    std::vector<std::int16_t> render(std::string_view name, int sampleRate) const;

    /// The same clip as floats in -1..1, for mixers that take floats and for checks.
    std::vector<float> renderFloat(std::string_view name, int sampleRate) const;

private:
    std::map<std::string, ClipInfo, std::less<>> clips_;
};

}  // namespace engine
