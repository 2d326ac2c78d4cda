/*
 * Reads the build list into entries_ and swaps the open scene when a load is requested. A request
 * waits in pending_ until applyPending looks it up by index or name, offers the entry to the
 * redirect and passes the result to loadNow. That clears the old scene, records the new one as
 * active and runs SceneLoader on its file. A failed lookup or load first fills lastError_ and then
 * calls reportFailure, which takes its text from there.
 */
#include "engine/SceneManager.h"

#include <nlohmann/json.hpp>

#include "engine/Assets.h"
#include "engine/DataFile.h"
#include "engine/Engine.h"
#include "engine/FieldTable.h"
#include "engine/Log.h"
#include "engine/SceneLoader.h"
#include "engine/World.h"

namespace engine {

namespace {
// A scene's file and its name (the folder of its art) are names inside the data folder, not
// paths to anywhere.
bool isPlainName(const std::string& name) {
    // Two dots are refused anywhere in the name, so "a..b.json" fails as well as "../b.json".
    return name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name.find("..") == std::string::npos;
}
}  // namespace

LoadResult<void> SceneManager::loadBuildList(const std::filesystem::path& buildJson) {
    const std::string file = buildJson.string();
    LoadResult<nlohmann::json> read = readJsonFile(buildJson);
    if (!read) return LoadError{read.error()};
    const nlohmann::json& doc = *read;
    auto fail = [](std::string message) { return LoadError{std::move(message)}; };
    // The order matters: the document is const, and nlohmann's const operator[] must not be given
    // a missing key, so contains comes first.
    if (!doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array())
        return fail(file + ": scenes: expected an array of scenes");
    std::vector<SceneEntry> entries;
    for (std::size_t i = 0; i < doc["scenes"].size(); ++i) {
        const auto& s = doc["scenes"][i];
        const std::string where = file + ": scenes[" + std::to_string(i) + "]";
        if (!s.is_object()) return fail(where + ": expected an object");
        SceneEntry e;
        // The field reader wants a resolver for object references; an index has none, so this one
        // returns an empty reference.
        const auto noObjects = [](const std::string&) { return ObjectRef{}; };
        if (!s.contains("index")) return fail(where + ".index: expected an integer");
        if (auto problem = fieldio::read(s["index"], e.index, noObjects); !problem.empty())
            return fail(where + ".index: " + problem);
        if (!s.contains("name") || !s["name"].is_string())
            return fail(where + ".name: expected a string");
        if (!s.contains("file") || !s["file"].is_string())
            return fail(where + ".file: expected a string");
        e.name = s["name"].get<std::string>();
        e.file = s["file"].get<std::string>();
        if (!isPlainName(e.file))
            return fail(where + ".file: must be a file name inside the scenes folder");
        if (!isPlainName(e.name))
            return fail(where + ".name: must be a plain name (it names the scene's art folder)");
        // Unique indexes and names let entry() stop at its first match. With indexes 0, 1, 0 the
        // third entry fails as scenes[2].index.
        for (const auto& other : entries) {
            if (other.index == e.index) return fail(where + ".index: build index used twice");
            if (other.name == e.name) return fail(where + ".name: scene name used twice");
        }
        entries.push_back(std::move(e));
    }
    // The list is replaced once every entry has passed, so a failed read keeps the earlier one.
    // Pointers that entry() gave out before this end here.
    entries_ = std::move(entries);
    return {};
}

const SceneEntry* SceneManager::entry(int index) const {
    for (const auto& e : entries_)
        if (e.index == index) return &e;
    return nullptr;
}

const SceneEntry* SceneManager::entry(const std::string& name) const {
    for (const auto& e : entries_)
        if (e.name == name) return &e;
    return nullptr;
}

bool SceneManager::applyPending() {
    if (!pending_) return true;
    // The request is taken out before anything runs, so a load asked for by the redirect or during
    // loading stays pending for the next call.
    auto request = std::move(*pending_);
    pending_.reset();
    const SceneEntry* e = std::holds_alternative<int>(request)
                              ? entry(std::get<int>(request))
                              : entry(std::get<std::string>(request));
    // broken_, activeIndex_ and the world's objects are left as they were; the failure panel is
    // added to the scene still open.
    if (e == nullptr) {
        lastError_ = std::holds_alternative<int>(request)
                         ? "no scene with build index " + std::to_string(std::get<int>(request))
                         : "no scene named \"" + std::get<std::string>(request) + "\"";
        reportFailure();
        return false;  // the current scene goes on
    }
    if (redirect_)
        if (const SceneEntry* instead = redirect_(*e)) e = instead;
    return loadNow(*e);
}

bool SceneManager::loadNow(const SceneEntry& entry) {
    // Contacts are left alone: those of the old scene's objects end silently with them, and
    // persistent objects that overlap straight through the load go on with a stay.
    engine_->world().clearScene();
    // The indexes move before the outcome is known, so a broken scene still counts as the active
    // one: going from 1 to a failing 4 leaves previous 1, active 4.
    previousIndex_ = activeIndex_;
    activeIndex_ = entry.index;
    activeName_ = entry.name;
    SceneLoader loader(*engine_);
    lastError_ =
        loader.loadFile(engine_->assets().gameData() / "scenes" / entry.file, entry.name).error();
    // An empty error text is the sign of success.
    broken_ = !lastError_.empty();
    if (!broken_) {
        engine_->prepareSounds();
        return true;
    }
    // The panel is created after clearScene, in the world that has just been emptied.
    reportFailure();
    return false;
}

// The scene is not started; the reason goes to the log and onto the screen, so whoever is
// playing sees why nothing happens instead of an empty kitchen.
void SceneManager::reportFailure() {
    engine_->log().write("scene load failed: " + lastError_);
    World& world = engine_->world();
    Object& panel = world.create(kFailureObject);
    panel.uiRect = UiRect{{8.6f, 5.6f}};
    panel.image = UiImage{.color = {1.0f, 0.97f, 0.92f, 0.96f}};
    Object& text = world.create("SceneLoadErrorText", &panel);
    text.uiRect = UiRect{{8.0f, 5.0f}};
    text.text = UiText{.text = "This part of the game could not be opened.\n" + lastError_,
                       .color = {0.35f, 0.22f, 0.2f, 1.0f},
                       .fontSize = 0.28f};
}

}  // namespace engine
