/*
 * Opens a path only when it leads to a regular file, and reads or writes descriptors to
 * completion. openRegularFile() returns a status, a descriptor and a reason; it checks the type on
 * the opened descriptor rather than the path, so the file checked is the file used. The read and
 * write helpers return 0 or an errno value.
 */
#include "engine/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace engine {

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
    // release() empties the source before reset() closes the old descriptor, so one owner is left.
    if (this != &other) reset(other.release());
    return *this;
}

void FileDescriptor::reset(int fd) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
}

int FileDescriptor::close() {
    // Forgotten before the call, so a failed close is not tried again on the same number.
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
    return "not a file";
}

OpenedFile refused(const char* kind) {
    return {OpenedFile::Status::refused, FileDescriptor(), kind};
}

// Why an open failed. A pipe without a reader or a socket cannot be opened for writing without
// blocking (ENXIO), and a directory not at all (EISDIR): they are named as what they are.
OpenedFile openFailure(const std::filesystem::path& file, int error) {
    if (error == ENOENT || error == ENOTDIR) {
        return {OpenedFile::Status::missing, FileDescriptor(), "no such file"};
    }
    struct stat info {};
    // stat only serves to name the obstacle; if it fails or finds a regular file, the original
    // error is reported.
    if ((error == ENXIO || error == EISDIR) && ::stat(file.c_str(), &info) == 0 &&
        !S_ISREG(info.st_mode)) {
        return refused(kindOf(info.st_mode));
    }
    return {OpenedFile::Status::failed, FileDescriptor(), std::strerror(error)};
}

}  // namespace

OpenedFile openRegularFile(const std::filesystem::path& file, FileAccess access) {
    const int flags = access == FileAccess::read ? O_RDONLY : O_WRONLY | O_APPEND | O_CREAT;
    // O_NONBLOCK keeps the open from waiting for a pipe's other end before the type check. Writing
    // appends, and creates the file if it is missing.
    FileDescriptor fd(::open(file.c_str(), flags | O_CLOEXEC | O_NONBLOCK, 0644));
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

int readToEnd(int fd, std::string& out) {
    char buffer[16 * 1024];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0) return 0;
        if (got < 0) {
            // A signal interrupted the call before any data arrived, so it is repeated.
            if (errno == EINTR) continue;
            return errno;
        }
        // Appended as it arrives, so after an error out still holds the bytes read before it.
        out.append(buffer, static_cast<std::size_t>(got));
    }
}

int writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        // write may take fewer bytes than asked: if 4 of 10 are taken, the next round offers the
        // other 6.
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

}  // namespace engine
