#pragma once
// The catalogue of particle presets, loaded once at start-up from data/particles.json.
// Loading validates every field and fails with a message naming the file and the field.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/LoadResult.h"
#include "engine/particles/ParticlePreset.h"

namespace engine {

class ParticlePresets {
public:
    /// Reads and validates a presets file at start-up; a failure reads
    /// "<file>: <field path>: <problem>".
    static LoadResult<ParticlePresets> loadFile(const std::string& path);
    /// Validates presets from JSON text; `sourceName` is the file name used in error messages.
    static LoadResult<ParticlePresets> parse(std::string_view jsonText,
                                             const std::string& sourceName);

    /// The preset with exactly this name (case matters), or null when there is none.
    const ParticlePreset* find(std::string_view name) const;
    /// The calm form of a preset of this catalogue (see calmed()), made once at load.
    const ParticlePreset& calm(const ParticlePreset& preset) const;
    /// Every preset name in sorted order, for validators and tools.
    std::vector<std::string> names() const;
    std::size_t size() const { return presets_.size(); }
    /// A number no other catalogue has had, renewed whenever this one's presets are replaced
    /// (copied, moved or assigned), so a preset found in it may be kept while the stamp stays.
    std::uint64_t stamp() const { return stamp_.value; }

private:
    struct Stamp {
        Stamp() : value(next()) {}
        Stamp(const Stamp&) : value(next()) {}
        Stamp(Stamp&& other) noexcept : value(next()) { other.value = next(); }
        Stamp& operator=(const Stamp&) {
            value = next();
            return *this;
        }
        Stamp& operator=(Stamp&& other) noexcept {
            value = next();
            other.value = next();
            return *this;
        }
        static std::uint64_t next();
        std::uint64_t value;
    };

    std::map<std::string, ParticlePreset, std::less<>> presets_;
    std::map<std::string, ParticlePreset, std::less<>> calm_;
    Stamp stamp_;
};

}  // namespace engine
