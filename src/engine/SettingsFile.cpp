/*
 * Keeps the settings in one file, written either during the call or by a job on a work runner. A
 * damaged file can be kept beside it under a ".corrupt-" name, which forgetAside later finds by
 * that prefix. In the background variant, write leaves the newest text in next_, writeNext saves
 * it on the runner, and settle hands the results to the callbacks. mutex_ guards what they share,
 * and posted_ tells whether a job is still out.
 */
#include "engine/SettingsFile.h"

#include <system_error>
#include <utility>
#include <vector>

#include "engine/SettingsStore.h"

namespace engine {

SettingsFile::SettingsFile(std::filesystem::path file) : file_(std::move(file)) {}

std::string SettingsFile::prepare() {
    const auto directory = file_.path().parent_path();
    std::error_code error;
    // A bare file name has no parent directory and nothing to create; a directory that already
    // exists is no error.
    if (!directory.empty()) std::filesystem::create_directories(directory, error);
    if (error) return "cannot create directory " + directory.string() + ": " + error.message();
    return {};
}

SettingsMedium::Read SettingsFile::read() {
    file_.removeStaleTemporaries();
    AtomicFile::ReadResult read = file_.read(SettingsStore::kMaxFileBytes);
    Read out;
    out.text = std::move(read.contents);
    switch (read.status) {
        case AtomicFile::ReadStatus::missing:
            out.status = Read::Status::missing;
            break;
        case AtomicFile::ReadStatus::ok:
            out.status = Read::Status::ok;
            break;
        case AtomicFile::ReadStatus::failed:
            out.status = Read::Status::failed;
            out.error = where() + " cannot be read (" + read.error + ")";
            break;
        case AtomicFile::ReadStatus::tooLarge:
            out.status = Read::Status::tooLarge;
            out.error = std::move(read.error);
            break;
    }
    return out;
}

// The copies are collected first and removed afterwards, because it is unspecified whether a
// directory iterator notices changes made while it runs. A copy that cannot be removed does not
// stop the others.
void SettingsFile::forgetAside() {
    const std::filesystem::path& path = file_.path();
    const std::string aside = path.filename().string() + ".corrupt-";
    std::error_code ec;
    std::vector<std::filesystem::path> copies;
    for (std::filesystem::directory_iterator it(path.parent_path(), ec), end; !ec && it != end;
         it.increment(ec))
        if (it->path().filename().string().rfind(aside, 0) == 0) copies.push_back(it->path());
    for (const auto& copy : copies) std::filesystem::remove(copy, ec);
}

// Null `damaged` means nothing could be read. `outcome` is filled on success and on failure alike.
bool SettingsFile::keepAside(const std::string* damaged, const std::string& stamp,
                             std::string& outcome) {
    const std::filesystem::path& path = file_.path();
    const std::string base = path.filename().string() + ".corrupt-" + stamp;
    auto aside = path.parent_path() / base;
    std::error_code error;
    // symlink_status does not follow links, so a dangling link also counts as a taken name. If the
    // base name is taken, "-2" is tried, then "-3".
    for (int suffix = 2; std::filesystem::exists(std::filesystem::symlink_status(aside, error));
         ++suffix) {
        aside = path.parent_path() / (base + "-" + std::to_string(suffix));
    }
    // A hard link adds a second name and leaves the file at its own path.
    std::filesystem::create_hard_link(path, aside, error);
    if (!error) {
        outcome = "the damaged file was kept as " + aside.string();
        return true;
    }
    // A file system without hard links: keep a copy of what was read. A directory in the file's
    // place cannot be linked and had nothing to read, so it is moved.
    if (damaged != nullptr) {
        if (std::string failed = AtomicFile(aside).replace(*damaged); !failed.empty()) {
            outcome = "it could not be kept aside (" + failed + ")";
            return false;
        }
        outcome = "a copy of the damaged file was kept as " + aside.string();
        return true;
    }
    std::filesystem::rename(path, aside, error);
    if (error) {
        outcome = "it could not be moved aside to " + aside.string() + ": " + error.message();
        return false;
    }
    outcome = "the damaged file was moved to " + aside.string();
    return true;
}

// `done` is called before this returns, with the result of the replace.
void SettingsFile::write(const SettingsRecord& record, Done done) {
    done({replace(valuesText(record)), std::nullopt});
}

BackgroundSettingsFile::BackgroundSettingsFile(std::filesystem::path file, WorkRunner& work)
    : SettingsFile(std::move(file)), work_(work) {}

// The posted job uses this object, so it must have finished before the members go; callbacks still
// waiting run here.
BackgroundSettingsFile::~BackgroundSettingsFile() {
    settle();
}

void BackgroundSettingsFile::write(const SettingsRecord& record, Done done) {
    std::string text = valuesText(record);  // made here: the record changes on
    bool post = false;
    {
        std::lock_guard lock(mutex_);
        next_ = std::move(text);
        nextDone_.push_back(std::move(done));
        // The write that finds posted_ false posts the job. Three writes made before the job takes
        // the text cause one save, of the third text, and its result goes to all three callbacks.
        post = !std::exchange(posted_, true);
    }
    if (!post) return;  // the job under way takes it next
    // Should the runner call this second function, posted_ is cleared, so settle does not wait
    // forever and the next write posts again.
    work_.post([this] { return writeNext(); }, WorkRunner::Priority::Now,
               [this](const std::string&) {
                   std::lock_guard lock(mutex_);
                   posted_ = false;
                   idle_.notify_all();
               });
}

bool BackgroundSettingsFile::writeNext() {
    std::unique_lock lock(mutex_);
    // The check and the clearing of posted_ share one lock, so a concurrent write is either seen
    // here or posts a new job. Notifying under the lock keeps settle, and a destructor behind it,
    // from going on before the notification is done.
    if (!next_) {
        posted_ = false;
        idle_.notify_all();
        return true;
    }
    const std::string text = std::move(*next_);
    next_.reset();
    std::vector<Done> dones = std::exchange(nextDone_, {});
    // The file is written without the lock, so write does not wait for the disk.
    lock.unlock();
    std::string error;
    try {
        error = replace(text);
    } catch (const std::exception& e) {
        // An exception becomes an error text, so the callbacks already taken out still get an
        // answer.
        error = where() + ": cannot save: " + e.what();
    }
    lock.lock();
    // Results are queued here rather than delivered, so callbacks run on the thread that calls
    // settle.
    for (Done& done : dones) ended_.emplace_back(std::move(done), SettingsKept{error, {}});
    return false;  // a change made meanwhile is written next
}

void BackgroundSettingsFile::settle() {
    std::vector<std::pair<Done, SettingsKept>> ended;
    {
        std::unique_lock lock(mutex_);
        // posted_ turns false in writeNext once next_ is empty, so this also waits for texts
        // queued during a save.
        idle_.wait(lock, [this] { return !posted_; });
        ended.swap(ended_);
    }
    // Callbacks run without the lock, so one may call write again; that result waits for a later
    // settle.
    for (auto& [done, kept] : ended) done(std::move(kept));
}

}  // namespace engine
