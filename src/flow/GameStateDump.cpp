/*
 * Writes the game's state into the JSON dump, reading the GameManager, the parents' gate, the
 * application and the texts without changing the game's fields. The JSON type is ordered, so the
 * keys come out in the order they are written here.
 */
#include "flow/GameStateDump.h"

#include <nlohmann/json.hpp>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/StateDump.h"
#include "engine/text/Texts.h"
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
    // Looked up apart from the shown gate, so the seconds it stays shut can be reported while
    // "shown" is false.
    const ParentGate* made = ParentGate::made(engine);
    // With no gate shown, an empty Question stands in. Its answer decides whether "question" gets
    // a text or stays empty, while "purpose" becomes null.
    const ParentGate::Question asked = gate != nullptr ? gate->current() : ParentGate::Question{};
    dump["parentGate"] = {
        {"shown", gate != nullptr},
        {"question", asked.answer().empty() ? "" : asked.text()},
        {"answer", asked.answer()},
        {"purpose", gate != nullptr ? nlohmann::ordered_json(purposeName(gate->purpose()))
                                    : nlohmann::ordered_json(nullptr)},
        {"shutSeconds",
         made != nullptr ? engine::jsonFloat(static_cast<float>(made->shutSeconds())) : 0.0},
    };
    dump["app"] = {{"openedUrls", engine.app().openedUrls()},
                   {"language", std::string(engine.texts().language().code)}};
}

}  // namespace game
