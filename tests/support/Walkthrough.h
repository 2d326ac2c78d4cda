#pragma once
// A scene's walkthrough replay played through the real game, run after run in one data folder
// of its own, as a child who comes back to the game would: what one run stores, the next finds.

#include <string>

#include <nlohmann/json.hpp>

#include "support/GameRun.h"
#include "support/ScratchDir.h"

namespace test {

class Walkthrough {
public:
    /// The replay tests/replays/<scene>.replay, started at that build index; `leaving` is the
    /// replay line that leaves the scene.
    Walkthrough(int buildIndex, std::string scene, std::string leaving = "tap Next");

    /// What one run showed: the scene just before the replay leaves it, and the end.
    struct Run {
        Dump beforeNext;
        Dump end;
    };
    /// Plays the whole replay once more.
    Run play();
    /// The settings file the runs have written, or null when there is none.
    nlohmann::json settings() const;

private:
    int buildIndex_;
    std::string scene_;
    std::string leaving_;
    ScratchDir dir_;
    int runs_ = 0;
};

/// True when the dump shows the scene being left for `sceneNumber`: the number is stored and the
/// loading scene is open, or, while the game has no loading scene yet, was asked for.
bool leftFor(const Dump& dump, int sceneNumber);

/// A scene of a level with its walkthrough: its build index, its name and the replay line that
/// leaves it.
struct LevelScene {
    int index;
    const char* scene;
    const char* leaving = "tap Next";
};
/// Every scene of the five levels, in the order a child plays them.
inline constexpr LevelScene kLevelScenes[] = {
    {4, "Level1"},        {5, "LevelDrying"}, {6, "Level2"},
    {7, "WashingDishes"}, {8, "DishesRack"},  {9, "MiniGame"},
    {10, "Level3"},       {11, "Level4"},     {12, "Level5", "tap Reply"}};

/// The end of a level's last scene: the first run (`first`) left for the level selection,
/// stored `key` and wrote "kuch"; a second run finds the key stored, leaves it and writes nothing.
void expectOpensTheNextLevelOnce(Walkthrough& walkthrough, const Dump& first,
                                 const std::string& key);

}  // namespace test
