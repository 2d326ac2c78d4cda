#pragma once
// The desktop's place for the settings: settings.json in the player's folder, holding the values
// alone as a JSON object, replaced whole and atomically (AtomicFile) at every save, so a crash
// keeps either the old file or the new one. A damaged file is kept beside it under a second name.

#include <filesystem>
#include <string>

#include "engine/AtomicFile.h"
#include "engine/SettingsMedium.h"

namespace engine {

class SettingsFile : public SettingsMedium {
public:
    explicit SettingsFile(std::filesystem::path file);

    std::string where() const override { return file_.path().string(); }
    std::string prepare() override;
    Read read() override;
    bool keepAside(const std::string* damaged, const std::string& stamp,
                   std::string& outcome) override;
    /// Writes before it returns.
    void write(const SettingsRecord& record, Done done) override;

protected:
    /// The replace itself: "" or the line naming the step that failed.
    std::string replace(const std::string& text) const { return file_.replace(text); }

private:
    AtomicFile file_;
};

}  // namespace engine
