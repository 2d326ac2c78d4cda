/*
 * Carries the settings between the engine and the page's JavaScript storage, and passes on word of
 * changed files. Each write gets an id, and its callback waits under that id until the page
 * answers through skSettingsKept; once no write is left waiting, the settled hook runs, which lets
 * the page look again at whether its frames may go on. The page's answers go to the most recently
 * built PageSettings and are dropped when there is none. The rules and the hook live outside that
 * object, so they outlast it.
 */
#include "platform/web/PageStorage.h"

#include <emscripten.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "engine/SettingsMedium.h"
#include "engine/SettingsRecord.h"
#include "platform/PlayerData.h"

// The page's side of these is page/storage.js (Module.skPage.storage).
// clang-format off
EM_JS(int, pageStorageKept, (), { return Module.skPage.storage.kept ? 1 : 0; });
// Returns a copy on the C heap that the caller must free, or 0 when the text is missing or empty.
// lengthBytesUTF8 does not count the terminator, hence the extra byte: "abc" takes 4.
EM_JS(char*, pageStorageText, (int which), {
    var storage = Module.skPage.storage;
    var text = which == 0 ? storage.settings : storage.why;
    if (typeof text != "string" || text.length == 0) return 0;
    var bytes = lengthBytesUTF8(text) + 1;
    var at = _malloc(bytes);
    stringToUTF8(text, at, bytes);
    return at;
});
// 1 means a save is under way and its answer will come with the same id; 0 means none will come,
// so the caller must finish the write itself.
EM_JS(int, pageSaveSettings, (int id, const char* record), {
    return Module.skPage.storage.saveSettings(id, UTF8ToString(record)) ? 1 : 0;
});
EM_JS(void, pageKeepAside, (const char* name, const char* text), {
    Module.skPage.storage.keepAside(UTF8ToString(name), UTF8ToString(text));
});
EM_JS(void, pageForgetAside, (), { Module.skPage.storage.forgetAside(); });
EM_JS(void, pageFileChangedJs, (const char* path), {
    Module.skPage.storage.fileChanged(UTF8ToString(path));
});
// clang-format on

namespace platform::web {

namespace {

constexpr const char* kWhere = "the settings record in the browser's storage";

/// A string storage.js made, taken over and freed.
std::optional<std::string> takeText(int which) {
    char* text = pageStorageText(which);
    if (text == nullptr) return std::nullopt;
    std::string out(text);
    std::free(text);
    return out;
}

std::function<void()> theSettled;
// The rules the last store was given: a kept replay's transactions end after its game is gone.
engine::SettingsRules theRules;

class PageSettings final : public engine::SettingsMedium {
public:
    PageSettings() { current_ = this; }
    ~PageSettings() override {
        // A newer object may have been built before this one goes; clearing the pointer
        // unconditionally would cut that one off from the page's answers.
        if (current_ == this) current_ = nullptr;
    }

    static PageSettings* current() { return current_; }

    std::string where() const override { return kWhere; }

    std::string prepare() override {
        const std::optional<std::string> why = takeText(1);
        if (!why) return {};
        return "this browser keeps no storage here (" + *why + "); progress lasts for this visit";
    }

    Read read() override {
        Read read;
        // With no text the status stays at its default, so an empty record is treated as no
        // record, not as a damaged one.
        if (std::optional<std::string> text = takeText(0)) {
            read.status = Read::Status::ok;
            read.text = std::move(*text);
        }
        return read;
    }

    bool keepAside(const std::string* damaged, const std::string& stamp,
                   std::string& outcome) override {
        const std::string name = "settings.corrupt-" + stamp;
        // Both ways out return true; only the outcome text tells whether a copy was made.
        if (damaged == nullptr || pageStorageKept() == 0) {
            outcome = "nothing of it was kept";
            return true;
        }
        pageKeepAside(name.c_str(), damaged->c_str());
        outcome = "the damaged record was kept as " + name;
        return true;
    }

    void forgetAside() override { pageForgetAside(); }

    void rulesChanged(const engine::SettingsRules& rules) override { theRules = rules; }

    void listen(std::function<void(std::string record)> heard) override {
        heard_ = std::move(heard);
    }

    void write(const engine::SettingsRecord& record, Done done) override {
        const int id = ++lastId_;
        // kept() ignores an id it does not find, and the callback is stored only after this call
        // returns, so the page must answer later and not from inside saveSettings.
        if (pageSaveSettings(id, engine::recordText(record).c_str()) != 0) {
            done({});  // kept for the visit
            return;
        }
        waiting_.emplace(id, std::move(done));
    }

    void kept(int id, const char* error, const char* record) {
        const auto it = waiting_.find(id);
        if (it == waiting_.end()) return;
        // The callback is taken out and erased before it runs: it may start another write, which
        // changes the map, and the emptiness check below must count only writes still waiting.
        Done done = std::move(it->second);
        waiting_.erase(it);
        engine::SettingsKept kept;
        if (error != nullptr) kept.error = std::string(kWhere) + ": " + error;
        if (record != nullptr) kept.record = record;
        done(std::move(kept));
        // Checked after the callback, so a write that it started and that still waits puts the
        // hook off until its own answer.
        if (waiting_.empty() && theSettled) theSettled();
    }

    void heard(const char* record) {
        if (heard_) heard_(record);
    }

private:
    static inline PageSettings* current_ = nullptr;
    int lastId_ = 0;
    std::map<int, Done> waiting_;
    std::function<void(std::string)> heard_;
};

}  // namespace

std::unique_ptr<engine::SettingsMedium> pageSettings(const std::filesystem::path&) {
    return std::make_unique<PageSettings>();
}

void pageFileChanged(const std::filesystem::path& file) {
    pageFileChangedJs(file.c_str());
}

void onSettingsSettled(std::function<void()> settled) {
    theSettled = std::move(settled);
}

}  // namespace platform::web

namespace platform {

PlayerStorage playerStorage() {
    return {.settingsMedium = web::pageSettings, .fileChanged = web::pageFileChanged};
}

}  // namespace platform

// storage.js's answers and questions.
extern "C" EMSCRIPTEN_KEEPALIVE void skSettingsKept(int id, const char* error, const char* record) {
    if (auto* settings = platform::web::PageSettings::current()) settings->kept(id, error, record);
}

extern "C" EMSCRIPTEN_KEEPALIVE void skSettingsHeard(const char* record) {
    if (auto* settings = platform::web::PageSettings::current()) settings->heard(record);
}

// What is kept and what this tab saves, merged; "" when what is kept cannot be read.
extern "C" EMSCRIPTEN_KEEPALIVE const char* skSettingsMerge(const char* kept, const char* mine) {
    // Static, so the returned pointer stays good after the return; the next call overwrites the
    // text.
    static std::string merged;
    const auto a = engine::parseRecord(kept, platform::web::kWhere);
    const auto b = engine::parseRecord(mine, "this tab's settings");
    // Both records must parse: an unreadable one from this tab also gives "".
    merged = a && b ? engine::recordText(engine::mergeSettings(*a, *b, platform::web::theRules))
                    : std::string();
    return merged.c_str();
}
