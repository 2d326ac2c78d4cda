/*
 * Opens files while refusing anything that isn't a regular file, and reads, writes and measures
 * them through raw POSIX descriptors. openRegularFile() opens first and then checks the open
 * descriptor, so the check and the later use concern the same file. Failures come back as a status
 * with a short reason, or as an errno value where 0 means success.
 */
#include "engine/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

namespace engine {

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
    // The self-check keeps a self-move from closing and reopening ownership of its own descriptor.
    if (this != &other) reset(other.release());
    return *this;
}

void FileDescriptor::reset(int fd) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
}

int FileDescriptor::close() {
    // Ownership is dropped before closing, so a failed close is not tried again on a number that
    // may already be reused.
    const int fd = std::exchange(fd_, -1);
    return ::close(fd) == 0 ? 0 : errno;
}

int FileDescriptor::release() {
    return std::exchange(fd_, -1);
}

namespace {

const char* kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISFIFO(mode)) return "a pipe";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISLNK(mode)) return "a symbolic link";
    return "not a file";
}

OpenedFile refused(const char* kind) {
    return {OpenedFile::Status::refused, FileDescriptor(), kind};
}

// Why an open failed. A pipe without a reader or a socket cannot be opened for writing without
// blocking (ENXIO), a directory not at all (EISDIR), and a symbolic link not where it is refused
// (ELOOP): they are named as what they are.
OpenedFile openFailure(const std::filesystem::path& file, int error) {
    if (error == ENOENT || error == ENOTDIR) {
        return {OpenedFile::Status::missing, FileDescriptor(), "no such file"};
    }
    struct stat info {};
    // For ELOOP the link itself is examined with lstat, since stat would follow it and describe
    // its target.
    const bool named =
        error == ELOOP ? ::lstat(file.c_str(), &info) == 0
                       : (error == ENXIO || error == EISDIR) && ::stat(file.c_str(), &info) == 0;
    if (named && !S_ISREG(info.st_mode)) return refused(kindOf(info.st_mode));
    return {OpenedFile::Status::failed, FileDescriptor(), std::strerror(error)};
}

int openFlags(FileAccess access) {
    switch (access) {
        case FileAccess::read:
            return O_RDONLY;
        case FileAccess::append:
            // O_NOFOLLOW makes an append through a symbolic link fail with ELOOP, which
            // openFailure() names as a link.
            return O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW;
        case FileAccess::replace:
            break;
    }
    return O_WRONLY | O_CREAT | O_TRUNC;
}

}  // namespace

OpenedFile openRegularFile(const std::filesystem::path& file, FileAccess access) {
    // O_NONBLOCK keeps the open from hanging on a pipe with no writer before its kind can be
    // checked.
    FileDescriptor fd(::open(file.c_str(), openFlags(access) | O_CLOEXEC | O_NONBLOCK, 0644));
    if (!fd.valid()) return openFailure(file, errno);
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) {
        return {OpenedFile::Status::failed, FileDescriptor(), std::strerror(errno)};
    }
    if (!S_ISREG(info.st_mode)) return refused(kindOf(info.st_mode));
    // A regular file never blocks anyway; the descriptor is handed on as an ordinary one.
    ::fcntl(fd.get(), F_SETFL, ::fcntl(fd.get(), F_GETFL) & ~O_NONBLOCK);
    return {OpenedFile::Status::ok, std::move(fd), {}};
}

// The limit counts what out already holds: with 10 bytes in it and a limit of 16, at most 6 more
// are read. Reaching the limit returns 0 just as the end of the file does.
int readToEnd(int fd, std::string& out, std::size_t limit) {
    char buffer[16 * 1024];
    while (out.size() < limit) {
        const ssize_t got = ::read(fd, buffer, std::min(sizeof buffer, limit - out.size()));
        if (got == 0) return 0;
        if (got < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        out.append(buffer, static_cast<std::size_t>(got));
    }
    return 0;
}

int writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        // A write may take only part: if 4 of 10 bytes went out, the loop goes on with the other
        // 6.
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

// A failed fstat also gives 0, so the result cannot tell it from an empty file.
std::uintmax_t sizeOf(int fd) {
    struct stat info {};
    return ::fstat(fd, &info) == 0 ? static_cast<std::uintmax_t>(info.st_size) : 0;
}

void cutTo(int fd, std::uintmax_t bytes) {
    // Only an interrupted call is repeated.
    while (::ftruncate(fd, static_cast<off_t>(bytes)) != 0 && errno == EINTR) {
    }
}

}  // namespace engine
