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
    /// The replay tests/replays/<scene>.replay, started at that build index.
    Walkthrough(int buildIndex, std::string scene);

    /// Plays the whole replay and reads the state dumped at its end.
    Dump play();
    /// Plays the replay without its last command (the tap on "Next"): the scene just before it
    /// is left.
    Dump playAllButLast();
    /// The settings file the runs have written, or null when there is none.
    nlohmann::json settings() const;

private:
    Dump run(const std::string& replay, const std::string& name);

    int buildIndex_;
    std::string scene_;
    ScratchDir dir_;
    int runs_ = 0;
};

/// True when the dump shows the scene being left for `sceneNumber`: the number is stored and the
/// loading scene is open, or, while the game has no loading scene yet, was asked for.
bool leftFor(const Dump& dump, int sceneNumber);

/// The end of a level's last scene, played twice in the same data folder: both runs leave for the
/// level selection; the first stores `key` and writes "kuch", the second finds it stored and
/// writes nothing.
void expectOpensTheNextLevelOnce(Walkthrough& walkthrough, const std::string& key);

}  // namespace test
