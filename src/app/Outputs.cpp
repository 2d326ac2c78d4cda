/*
 * Decides whether a requested output path may be written, without opening or writing anything.
 * ownFiles() and refusedOutput() share the list from ownFileNames(), so a name added there is both
 * listed and refused as an output.
 */
#include "app/Outputs.h"

#include <algorithm>
#include <system_error>

#include "ads/sdk/AnalyticsService.h"
#include "app/Session.h"
#include "engine/SettingsStore.h"
#include "platform/PlayerData.h"

namespace app {

namespace {

struct OwnFile {
    std::string name;
    const char* what;
};

std::vector<OwnFile> ownFileNames() {
    const std::string log = kLogFileName;
    const std::string events = game::sdk::AnalyticsService::kFileName;
    return {{engine::SettingsStore::kFileName, "settings file"},
            {log, "log file"},
            {log + ".1", "log file"},
            {events, "analytics events file"},
            {events + ".1", "analytics events file"}};
}

// The same file, by whatever name: a link, a relative path, "..", or a second hard link.
bool sameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
    // equivalent() has to find the files on disk. If it cannot, the resolved paths are compared
    // instead, so a settings file not yet created is still recognised.
    std::error_code ec;
    if (std::filesystem::equivalent(a, b, ec) && !ec) return true;
    const auto ca = std::filesystem::weakly_canonical(a, ec);
    if (ec) return false;
    const auto cb = std::filesystem::weakly_canonical(b, ec);
    return !ec && ca == cb;
}

bool staysInWorkingFolder(const std::filesystem::path& file) {
    // The test is on whole path parts: "a/../b" is refused even though it ends inside the folder,
    // while "a..b" is an ordinary name.
    if (file.empty() || file.has_root_path()) return false;
    return std::none_of(file.begin(), file.end(), [](const auto& part) { return part == ".."; });
}

}  // namespace

std::vector<std::filesystem::path> ownFiles(const std::filesystem::path& dataDir) {
    std::vector<std::filesystem::path> files;
    for (const OwnFile& f : ownFileNames()) files.push_back(dataDir / f.name);
    return files;
}

std::string refusedOutput(const std::filesystem::path& file, const std::filesystem::path& dataDir) {
    // This applies only where the platform constant is set; elsewhere absolute paths go straight
    // to the comparison below.
    if (platform::kOutputsInWorkingFolderOnly && !staysInWorkingFolder(file)) {
        return file.string() +
               " is outside the run's own folder; name a file in it (a relative path "
               "without \"..\")";
    }
    for (const OwnFile& f : ownFileNames()) {
        if (sameFile(file, dataDir / f.name)) {
            return file.string() + " is the game's own " + f.what +
                   " in the player's folder; name another file";
        }
    }
    return {};
}

}  // namespace app
