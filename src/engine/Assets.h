#pragma once
// What the game's data folder holds: sprites, sounds and particle presets. Scene loading checks
// every name against it, so a typo is a load error instead of an invisible object.

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace engine {

class SoundBank;
class ParticlePresets;

class Assets {
public:
    /// Uses the game data folder (the one holding scenes/, sprites/, sounds.json ...).
    void setGameData(std::filesystem::path dir) {
        gameData_ = std::move(dir);
        spriteCache_.clear();
    }
    const std::filesystem::path& gameData() const { return gameData_; }
    void setSounds(const SoundBank* sounds) { sounds_ = sounds; }
    void setParticles(const ParticlePresets* presets) { particles_ = presets; }
    const SoundBank* sounds() const { return sounds_; }
    const ParticlePresets* particles() const { return particles_; }

    /// The SVG file of a sprite: sprites/<scene>/, then sprites/common/, then sprites/emoji/.
    /// Empty when the sprite exists nowhere, or when its name would lead out of those folders.
    std::filesystem::path spriteFile(std::string_view scene, std::string_view sprite) const;
    /// Whether a sprite name stays inside the sprite folders: a plain file name, with no folder
    /// separator, not "." or "..", and no NUL byte.
    static bool isPlainSpriteName(std::string_view sprite);
    bool hasSound(std::string_view name) const;
    bool hasParticlePreset(std::string_view name) const;

private:
    std::filesystem::path gameData_;
    const SoundBank* sounds_ = nullptr;
    const ParticlePresets* particles_ = nullptr;
    mutable std::map<std::string, std::filesystem::path, std::less<>> spriteCache_;
};

}  // namespace engine
