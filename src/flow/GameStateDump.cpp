#include "flow/GameStateDump.h"

#include <nlohmann/json.hpp>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "flow/GameManager.h"
#include "flow/ParentGate.h"

namespace game {

namespace {
void dumpGameManager(engine::Engine& engine, nlohmann::ordered_json& dump) {
    const GameManager& g = GameManager::Instance(engine);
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
        {"activeReward", g.activeReward},
    };
}
}  // namespace

void dumpGameState(engine::Engine& engine, nlohmann::ordered_json& dump) {
    dumpGameManager(engine, dump);
    const ParentGate* gate = ParentGate::shown(engine);
    dump["parentGate"] = {
        {"shown", gate != nullptr},
        {"digits", gate != nullptr ? nlohmann::ordered_json(gate->digits())
                                   : nlohmann::ordered_json::array()},
        {"purpose", gate != nullptr ? nlohmann::ordered_json(purposeName(gate->purpose()))
                                    : nlohmann::ordered_json(nullptr)},
    };
    dump["app"] = {{"openedUrls", engine.app().openedUrls()}};
}

}  // namespace game
