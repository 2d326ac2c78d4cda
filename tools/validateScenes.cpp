// Checks every scene file of a game data folder the way the game loads it, and every call by name
// that a scene makes: each tap button's message and target and each UI click action must name an
// object of that scene (or a persistent one) and a method of a behaviour that object carries.
// Prints each problem with the file, the object path and the field. Exit status 0 when all is
// well, 2 otherwise.
//
//   validate-scenes [GAME_DATA_DIR]     (default: the data folder beside this tool's build)

#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "ads/sdk/AdConfig.h"
#include "app/GameSetup.h"
#include "engine/Engine.h"
#include "engine/SceneManager.h"
#include "engine/World.h"

namespace {

// A folder of our own for the engine's data files, so that two runs at once never share one.
class Scratch {
public:
    Scratch() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "sparkle-kitchen-validate-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~Scratch() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// What the objects of one name can receive: the methods and classes of their behaviours.
struct Receiver {
    std::set<std::string> methods;
    std::set<std::string> classes;
};
using Receivers = std::map<std::string, Receiver>;

// One call by name that a scene object makes when it is tapped or clicked.
struct Send {
    std::string where;  // file and object path
    std::string field;  // "tapButton", "button.onClick[i]" or "panel.onBack[i]"
    std::string messageKey;
    std::string target;
    std::string method;
};

std::string pathOf(const engine::Object& o) {
    return o.parent() != nullptr ? pathOf(*o.parent()) + "/" + o.name() : o.name();
}

void addReceiver(Receivers& out, const engine::Object& o) {
    Receiver& r = out[o.name()];
    for (engine::Behaviour* b : o.behaviours()) {
        r.classes.insert(std::string(b->className()));
        for (const auto& m : b->methods().entries()) r.methods.insert(m.name);
    }
}

void visit(const engine::Object& o, const std::function<void(const engine::Object&)>& f) {
    f(o);
    for (const engine::Object* c : o.children()) visit(*c, f);
}

void collectReceivers(const std::vector<engine::Object*>& roots, Receivers& out) {
    for (const engine::Object* r : roots)
        visit(*r, [&](const engine::Object& o) { addReceiver(out, o); });
}

std::vector<Send> collectSends(const engine::Engine& engine, const std::string& file) {
    std::vector<Send> sends;
    auto add = [&](const engine::Object& o) {
        const std::string where = file + ": " + pathOf(o);
        if (o.tapButton)
            sends.push_back(
                {where, "tapButton", "message", o.tapButton->target, o.tapButton->message});
        auto actions = [&](const std::vector<engine::ClickAction>& list, const std::string& key) {
            for (std::size_t i = 0; i < list.size(); ++i)
                sends.push_back({where, key + "[" + std::to_string(i) + "]", "method",
                                 list[i].target, list[i].method});
        };
        if (o.button) actions(o.button->onClick, "button.onClick");
        if (o.panel) actions(o.panel->onBack, "panel.onBack");
    };
    for (const engine::Object* r : engine.world().sceneRoots()) visit(*r, add);
    return sends;
}

std::string joined(const std::set<std::string>& names) {
    std::string out;
    for (const auto& n : names) out += (out.empty() ? "" : ", ") + n;
    return out;
}

// The problem with one send, or "".
std::string check(const Send& s, const Receivers& scene, const Receivers& persistent) {
    const std::string at = s.where + ": " + s.field + ".";
    if (s.target.empty()) return at + "target: missing target object";
    const Receiver* r = nullptr;
    if (auto it = scene.find(s.target); it != scene.end()) {
        r = &it->second;
    } else if (auto kept = persistent.find(s.target); kept != persistent.end()) {
        r = &kept->second;
    }
    if (r == nullptr) return at + "target: no object named \"" + s.target + "\" in the scene";
    if (r->methods.count(s.method) != 0) return {};
    return at + s.messageKey + ": no behaviour of \"" + s.target + "\" has a method \"" + s.method +
           "\" (" + (r->classes.empty() ? "it carries none" : "it carries " + joined(r->classes)) +
           ")";
}

struct LoadedScene {
    std::vector<Send> sends;
    Receivers receivers;
};

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path gameData = argc > 1 ? argv[1] : "data";
    const Scratch scratch;
    if (scratch.path().empty()) {
        std::cerr << "validate-scenes: cannot make a scratch folder in "
                  << std::filesystem::temp_directory_path() << '\n';
        return 2;
    }
    engine::Engine engine({.dataDir = scratch.path(), .seed = 1});
    app::GameData data;
    if (auto set = app::setUpGame(engine, gameData, data); !set) {
        std::cerr << set.error() << '\n';
        return 2;
    }
    // The ad settings are checked whole whichever mode is asked for.
    if (auto ads = game::sdk::AdConfig::load(gameData / "ads.json", "fill"); !ads) {
        std::cerr << ads.error() << '\n';
        return 2;
    }
    int broken = 0;
    std::set<std::string> listed;
    std::vector<LoadedScene> loaded;
    Receivers persistent;  // objects that outlive their scene may be sent to from any scene
    for (const auto& entry : engine.scenes().entries()) {
        listed.insert(entry.file);
        if (!engine.scenes().loadNow(entry)) {
            std::cerr << engine.scenes().lastError() << '\n';
            ++broken;
            continue;
        }
        LoadedScene scene;
        scene.sends = collectSends(engine, (gameData / "scenes" / entry.file).string());
        collectReceivers(engine.world().sceneRoots(), scene.receivers);
        collectReceivers(engine.world().persistentRoots(), persistent);
        loaded.push_back(std::move(scene));
    }
    for (const LoadedScene& scene : loaded) {
        for (const Send& s : scene.sends) {
            const std::string problem = check(s, scene.receivers, persistent);
            if (problem.empty()) continue;
            std::cerr << problem << '\n';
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
    if (broken == 0) std::cout << engine.scenes().entries().size() << " scenes load\n";
    return broken == 0 ? 0 : 2;
}
