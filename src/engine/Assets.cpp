/*
 * Finds sprite files under the game data folder and tells whether a sound or particle preset
 * exists. Sprite results are remembered per scene; the other two answer false until their data has
 * been set.
 */
#include "engine/Assets.h"

#include "engine/audio/SoundBank.h"
#include "engine/particles/ParticlePresets.h"

namespace engine {

// Keeps a name to a single path component, so "../x" is refused. The explicit length 3 keeps the
// NUL in the searched set.
bool Assets::isPlainSpriteName(std::string_view sprite) {
    return !sprite.empty() && sprite != "." && sprite != ".." &&
           sprite.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

std::filesystem::path Assets::spriteFile(std::string_view scene, std::string_view sprite) const {
    if (!isPlainSpriteName(sprite)) return {};
    std::string key = std::string(scene) + '/' + std::string(sprite);
    if (auto it = spriteCache_.find(key); it != spriteCache_.end()) return it->second;
    std::filesystem::path found;
    const std::string file = std::string(sprite) + ".svg";
    // The first match wins, so a scene's own sprite hides one of the same name in common or emoji.
    for (const std::string& folder :
         {std::string(scene), std::string("common"), std::string("emoji")}) {
        if (folder.empty()) continue;
        auto candidate = gameData_ / "sprites" / folder / file;
        std::error_code ec;
        if (std::filesystem::is_regular_file(candidate, ec)) {
            found = candidate;
            break;
        }
    }
    // Misses are stored too, as an empty path, and are not searched for again.
    spriteCache_.emplace(std::move(key), found);
    return found;
}

bool Assets::hasSound(std::string_view name) const {
    return sounds_ != nullptr && sounds_->find(name) != nullptr;
}

bool Assets::hasParticlePreset(std::string_view name) const {
    return particles_ != nullptr && particles_->find(name) != nullptr;
}

}  // namespace engine
