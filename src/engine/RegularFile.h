#pragma once
// Opening the files that sit in folders we do not control (the player's data folder, the game's
// data folder) so that whatever is found in a file's place cannot hold the game: the open never
// blocks, and a directory, pipe, socket or device is refused before a byte is read or written.

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

/// Owns an open file descriptor and closes it on every path out of a function.
class FileDescriptor {
public:
    FileDescriptor() = default;
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(other.release()) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept;
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() { reset(-1); }

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    /// Closes the one held (ignoring errors) and holds `fd`.
    void reset(int fd);
    /// Closes now; returns 0 or the errno of close, which a writer must check.
    int close();
    /// Gives the descriptor up, e.g. to a stdio stream.
    int release();

private:
    int fd_ = -1;
};

/// A file opened by openRegularFile.
struct OpenedFile {
    enum class Status { ok, missing, refused, failed };
    Status status = Status::failed;
    FileDescriptor fd;  ///< open when status is ok
    /// When not ok: "no such file", what stands in the file's place when it is refused ("a pipe",
    /// "a directory", ...), or the OS error.
    std::string why;
};

enum class FileAccess {
    read,
    append,  ///< writes go to the end; a missing file is created
};

/// Opens `file` without blocking and only when it is a regular file (or a link to one). A
/// missing parent folder, or a parent that is a file, counts as missing.
OpenedFile openRegularFile(const std::filesystem::path& file, FileAccess access);

/// Reads from `fd` to its end, resuming after signals; returns 0 or the errno.
int readToEnd(int fd, std::string& out);
/// Writes everything, resuming after signals and short writes; returns 0 or the errno.
int writeAll(int fd, std::string_view bytes);

}  // namespace engine
