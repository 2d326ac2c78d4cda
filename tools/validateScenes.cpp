// Checks every scene file of a game data folder the way the game loads it, and prints each
// problem with the file, the object path and the field. Exit status 0 when all load, 2 otherwise.
//
//   validate-scenes [GAME_DATA_DIR]     (default: the data folder beside this tool's build)

#include <filesystem>
#include <iostream>
#include <set>

#include "app/GameSetup.h"
#include "engine/Engine.h"

int main(int argc, char** argv) {
    const std::filesystem::path gameData = argc > 1 ? argv[1] : "data";
    const auto scratch = std::filesystem::temp_directory_path() / "sparkle-kitchen-validate";
    engine::Engine engine({.dataDir = scratch, .seed = 1});
    app::GameData data;
    if (auto error = app::setUpGame(engine, gameData, data); !error.empty()) {
        std::cerr << error << '\n';
        return 2;
    }
    int broken = 0;
    std::set<std::string> listed;
    for (const auto& entry : engine.scenes().entries()) {
        listed.insert(entry.file);
        if (!engine.scenes().loadNow(entry)) {
            std::cerr << engine.scenes().lastError() << '\n';
            ++broken;
        }
    }
    // A scene file that the build list forgets can never be opened: say so.
    for (const auto& f : std::filesystem::directory_iterator(gameData / "scenes")) {
        const std::string name = f.path().filename().string();
        if (f.path().extension() == ".json" && name != "build.json" && !listed.count(name)) {
            std::cerr << f.path().string() << ": not listed in scenes/build.json\n";
            ++broken;
        }
    }
    engine.world().clearAll();
    std::filesystem::remove_all(scratch);
    if (broken == 0) std::cout << engine.scenes().entries().size() << " scenes load\n";
    return broken == 0 ? 0 : 2;
}
