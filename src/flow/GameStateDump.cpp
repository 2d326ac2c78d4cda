#include "flow/GameStateDump.h"

#include <nlohmann/json.hpp>

#include "flow/GameManager.h"

namespace game {

void dumpGameManager(nlohmann::ordered_json& dump) {
    const GameManager& g = GameManager::Instance();
    dump["gameManager"] = {
        {"sceneNumber", g.sceneNumber},
        {"Counter", g.Counter},
        {"P1", g.P1},
        {"P2", g.P2},
        {"P11", g.P11},
        {"P22", g.P22},
        {"D1", g.D1},
        {"D2", g.D2},
        {"Counterw", g.Counterw},
        {"SelectionJ", g.SelectionJ},
        {"uten", g.uten},
        {"currentaddnumber", g.currentaddnumber},
        {"activeReward", GameManager::activeReward},
    };
}

}  // namespace game
