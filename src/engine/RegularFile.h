#pragma once
// Opening the files that sit in folders we do not control (the player's data folder, the game's
// data folder, a run's outputs) so that whatever is found in a file's place cannot hold the game:
// the open never blocks, and a directory, pipe, socket or device is refused before a byte is read
// or written. The files the game appends to are never reached through a symbolic link, which
// would let lines land in whatever file it names.

#include <cstdint>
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
    read,     ///< follows a symbolic link to a regular file
    append,   ///< writes go to the end; a missing file is created; a symbolic link is refused
    replace,  ///< the file is emptied first; a missing file is created; follows a link
};

/// Opens `file` without blocking and only when it is a regular file (for read and replace, or a
/// link to one). A missing parent folder, or a parent that is a file, counts as missing.
OpenedFile openRegularFile(const std::filesystem::path& file, FileAccess access);

/// Reads from `fd` to its end, or until `out` holds `limit` bytes, resuming after signals;
/// returns 0 or the errno.
int readToEnd(int fd, std::string& out, std::size_t limit = std::string::npos);
/// Writes everything, resuming after signals and short writes; returns 0 or the errno.
int writeAll(int fd, std::string_view bytes);
/// The size of the open file in bytes (0 when it cannot be told).
std::uintmax_t sizeOf(int fd);
/// Shortens the open file to `bytes`, taking back what a failed write left of a line.
void cutTo(int fd, std::uintmax_t bytes);

}  // namespace engine
