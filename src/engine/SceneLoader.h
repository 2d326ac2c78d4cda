#pragma once
// Reads a scene file (JSON) into the world. Everything is validated before any behaviour runs:
// a broken file creates nothing and reports the file, the object path and the field.

#include <cstddef>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/LoadResult.h"

namespace engine {

class Engine;

class SceneLoader {
public:
    /// Objects may nest this many levels deep (a root is level 1); deeper is a load error.
    static constexpr std::size_t kMaxDepth = 64;

    explicit SceneLoader(Engine& engine) : engine_(&engine) {}

    /// Loads the scene file into the world; a failure names the file, the object and the field.
    LoadResult<void> loadFile(const std::filesystem::path& file, const std::string& sceneName);
    /// Loads a parsed scene document; `file` is only used in messages.
    LoadResult<void> load(const nlohmann::json& scene, const std::string& file,
                          const std::string& sceneName);

private:
    Engine* engine_;
};

}  // namespace engine
