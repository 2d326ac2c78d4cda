#pragma once
// The words a grown-up reads, in the language the game speaks now. Texts keep their English
// (the message) and are put into the language where they are drawn, so a change of language
// shows at once on everything on screen.
//
// The language is, in this order: the run's own (--lang), the one a parent chose in the corner
// (the setting `Language`), the device's (the first of its preferred languages the game speaks).

#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "engine/text/Catalogue.h"
#include "engine/text/Languages.h"
#include "engine/text/Message.h"

namespace engine {

class Log;
class SettingsStore;

class Texts {
public:
    /// The setting that keeps a parent's choice: a Language::id, 0 (or absent) for the device's.
    static constexpr const char* kSettingsKey = "Language";

    /// Where the compiled catalogues are (<game data>/locale); called once at start.
    void setFolder(std::filesystem::path folder) { folder_ = std::move(folder); }
    /// The device's language; English until the platform says.
    void setDeviceLanguage(const Language& language) { device_ = &language; }
    /// The run's own language, which no setting overrides; nullptr for none.
    void setRunLanguage(const Language* language) { run_ = language; }
    /// Where the catalogues come later (the page keeps them apart from its first download): a
    /// language whose catalogue is not in the folder yet asks `fetch` for it by its file's
    /// name ("de.mo") and is spoken once update() is called again with the file there.
    void setFetch(std::function<void(const std::string&)> fetch) { fetch_ = std::move(fetch); }

    /// Speaks the language the rules above give now; called at start, when the setting changes
    /// and when a fetched catalogue is there. A catalogue that cannot be read is logged and
    /// leaves the texts as they were.
    void update(const SettingsStore& settings, Log& log);
    const Language& language() const { return *current_; }
    const Language& deviceLanguage() const { return *device_; }

    /// The translation of an English message, or the message itself.
    std::string_view translate(std::string_view english) const;
    /// `english` translated, with its placeholders ("%s", or "%2$s" for the second) filled in
    /// from `args` as printf would, each of them translated too when it is a message.
    std::string show(std::string_view english, std::span<const std::string> args) const;
    /// Fills placeholders only (the English kept as it is).
    static std::string format(std::string_view pattern, std::span<const std::string> args);
    /// The file a language's catalogue is compiled to: "pt_BR.mo".
    static std::string catalogueFile(const Language& language);

private:
    std::filesystem::path folder_;
    const Language* device_ = &english();
    const Language* run_ = nullptr;
    const Language* current_ = &english();
    Catalogue catalogue_;
    std::function<void(const std::string&)> fetch_;
};

}  // namespace engine
