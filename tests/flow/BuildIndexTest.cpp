// Each scene's three names agree: its build index in the code (BuildIndex), its entry in the
// data's build list (data/scenes/build.json, index, name and file) and its folders: its own art
// in data/sprites/<name>/, and for a level, its controller in src/levels/<name>/, a class named
// after the scene that sits on the scene's object of that name.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "flow/BuildIndex.h"

namespace {

using game::BuildIndex;

nlohmann::json readJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in);
}

// Whether `object` or anything below it is named `name` and carries the behaviour `name`.
bool holdsController(const nlohmann::json& objects, const std::string& name) {
    for (const auto& o : objects) {
        if (o.value("name", "") == name)
            for (const auto& b : o.value("behaviours", nlohmann::json::array()))
                if (b.value("class", "") == name) return true;
        if (o.contains("children") && holdsController(o["children"], name)) return true;
    }
    return false;
}

TEST(BuildIndex, TheCodeTheBuildListAndTheFoldersNameEachSceneAlike) {
    struct Scene {
        BuildIndex index;
        const char* name;
        bool level;  // has a controller folder of its own
    };
    const Scene scenes[] = {
        {BuildIndex::MainMenu, "MainMenu", false},
        {BuildIndex::Intro, "Scene1", false},
        {BuildIndex::LevelSelection, "Selection", false},
        {BuildIndex::Loading, "LoadingS", false},
        {BuildIndex::PlateWashing, "Level1", true},
        {BuildIndex::DishDrying, "LevelDrying", true},
        {BuildIndex::Trash, "Level2", true},
        {BuildIndex::DishWashing, "WashingDishes", true},
        {BuildIndex::DishRack, "DishesRack", true},
        {BuildIndex::UtensilSorting, "MiniGame", true},
        {BuildIndex::KitchenCleaning, "Level3", true},
        {BuildIndex::PipeRepair, "Level4", true},
        {BuildIndex::TableSetting, "Level5", true},
        {BuildIndex::Rest, "Rest", false},
        {BuildIndex::ChildPicker, "Picker", false},
    };
    const std::filesystem::path data = SK_SOURCE_DIR "/data";
    const nlohmann::json buildList = readJson(data / "scenes" / "build.json");
    std::map<int, nlohmann::json> listed;
    for (const auto& entry : buildList["scenes"]) listed[entry["index"].get<int>()] = entry;

    std::set<std::string> names;
    for (const Scene& s : scenes) {
        SCOPED_TRACE(s.name);
        names.insert(s.name);
        const auto found = listed.find(game::indexOf(s.index));
        ASSERT_NE(found, listed.end()) << "no build list entry at " << game::indexOf(s.index);
        EXPECT_EQ(found->second["name"], s.name);
        EXPECT_EQ(found->second["file"], std::string(s.name) + ".json");
        const nlohmann::json scene = readJson(data / "scenes" / (std::string(s.name) + ".json"));
        if (!s.level) continue;
        EXPECT_TRUE(
            std::filesystem::is_directory(SK_SOURCE_DIR "/src/levels/" + std::string(s.name)))
            << "its controller's folder";
        EXPECT_TRUE(holdsController(scene["objects"], s.name))
            << "an object \"" << s.name << "\" carrying " << s.name;
    }
    // Every scene's own art folder is named after a scene of the game.
    for (const auto& folder : std::filesystem::directory_iterator(data / "sprites")) {
        const std::string name = folder.path().filename().string();
        if (!folder.is_directory() || name == "common") continue;
        EXPECT_TRUE(names.count(name)) << "data/sprites/" << name << " is no scene's";
    }
    // And no other scene of the list sits at an index the code gives a meaning.
    for (const auto& [index, entry] : listed) {
        if (index > game::indexOf(BuildIndex::ChildPicker)) continue;
        EXPECT_TRUE(names.count(entry["name"].get<std::string>())) << index;
    }
}

}  // namespace
