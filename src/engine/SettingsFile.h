#pragma once
// The desktop's place for the settings: settings.json in the player's folder, holding the values
// alone as a JSON object, replaced whole and atomically (AtomicFile) at every save, so a crash
// keeps either the old file or the new one. A damaged file is kept beside it under a second name.

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/AtomicFile.h"
#include "engine/SettingsMedium.h"
#include "engine/WorkRunner.h"

namespace engine {

class SettingsFile : public SettingsMedium {
public:
    explicit SettingsFile(std::filesystem::path file);

    std::string where() const override { return file_.path().string(); }
    std::string prepare() override;
    Read read() override;
    bool keepAside(const std::string* damaged, const std::string& stamp,
                   std::string& outcome) override;
    /// Removes the settings.json.corrupt-* copies beside the file.
    void forgetAside() override;
    /// Writes before it returns.
    void write(const SettingsRecord& record, Done done) override;

protected:
    /// The replace itself: "" or the line naming the step that failed.
    std::string replace(const std::string& text) const { return file_.replace(text); }

private:
    AtomicFile file_;
};

/// The same, with each replace run as a job on worker threads: the frame that made the change
/// goes on (draws, presents) while the disk syncs, and settle() waits for the replace before the
/// next frame runs, so a change is on disk before the game goes on past that frame. A change made
/// while a replace is under way waits for it, together with any other change made meanwhile.
class BackgroundSettingsFile final : public SettingsFile {
public:
    /// `work` runs the replaces on threads of its own (the engine's workers) and outlives this.
    BackgroundSettingsFile(std::filesystem::path file, WorkRunner& work);
    /// Waits for the write under way.
    ~BackgroundSettingsFile() override;

    void write(const SettingsRecord& record, Done done) override;
    void settle() override;

private:
    /// One slice of the job: writes the newest text waiting; true once none waits.
    bool writeNext();

    WorkRunner& work_;
    std::mutex mutex_;
    std::condition_variable idle_;  // the job has ended
    std::optional<std::string> next_;
    std::vector<Done> nextDone_;                        // the writes the waiting text carries
    bool posted_ = false;                               // a job is posted or running
    std::vector<std::pair<Done, SettingsKept>> ended_;  // run on the main thread by settle()
};

}  // namespace engine
