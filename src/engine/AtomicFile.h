#pragma once
// One small file that is read whole and replaced whole: a crash at any moment leaves either the
// old contents or the new ones on disk, never a mix, because the new bytes go to a temporary file
// that is synced and then renamed over the target.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class AtomicFile {
public:
    enum class ReadStatus { ok, missing, failed, tooLarge };

    struct ReadResult {
        ReadStatus status = ReadStatus::missing;
        std::string contents;  // the file's bytes when status is ok
        std::string error;     // "<path>: <what failed>: <OS error>" when status is failed;
                               // "<path> is larger than ..." when it is too large
    };

    explicit AtomicFile(std::filesystem::path path);

    /// Called when loading: the whole file, or whether it is missing or unreadable. A directory,
    /// pipe, socket or device in the file's place counts as unreadable and is never read; a file
    /// of more than `maxBytes` is too large and is not read either.
    ReadResult read(std::uintmax_t maxBytes) const;
    /// Called on every save: replaces the file with `contents` (temporary file, flush, fsync,
    /// rename, fsync of the directory). Returns an empty string on success, otherwise one line
    /// naming the file, the step that failed and the OS error; the old file is then untouched.
    [[nodiscard]] std::string replace(std::string_view contents) const;
    /// Called when loading, before any write: removes temporary files that a writer killed between
    /// creating and renaming them left beside the target. They are never read.
    void removeStaleTemporaries() const;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path directory() const;
    std::string temporaryPrefix() const;

    std::filesystem::path path_;
};

}  // namespace engine
