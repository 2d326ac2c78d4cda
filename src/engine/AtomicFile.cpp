/*
 * Loads a file through one descriptor that is checked, measured and then read up to a limit, and
 * saves through a uniquely named neighbour. replace() must keep its order: write, sync and close
 * the temporary, rename it, then sync the directory. Failures come back as one line of text.
 * temporaryPrefix() ties both ends together, since replace() names files by it and
 * removeStaleTemporaries() finds them by it.
 */
#include "engine/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

#include "engine/RegularFile.h"

namespace engine {

namespace {

std::string osError(int error) {
    return std::strerror(error);
}

std::string describe(const std::filesystem::path& path, const std::string& step, int error) {
    return path.string() + ": " + step + ": " + osError(error);
}

int fsyncRetrying(int fd) {
    while (::fsync(fd) != 0) {
        // A signal may interrupt the sync before it finishes, so EINTR tries again; other errors
        // are returned as errno values.
        if (errno != EINTR) return errno;
    }
    return 0;
}

// Distinguishes temporaries of writers in this process (counter) and of earlier runs (pid).
std::atomic<unsigned> temporaryCounter{0};

}  // namespace

AtomicFile::AtomicFile(std::filesystem::path path) : path_(std::move(path)) {}

std::filesystem::path AtomicFile::directory() const {
    const auto parent = path_.parent_path();
    // A bare name such as save.json has an empty parent, which cannot be opened as a directory;
    // "." names the same place.
    return parent.empty() ? std::filesystem::path(".") : parent;
}

std::string AtomicFile::temporaryPrefix() const {
    return path_.filename().string() + ".tmp-";
}

AtomicFile::ReadResult AtomicFile::read(std::uintmax_t maxBytes) const {
    ReadResult result;
    OpenedFile file = openRegularFile(path_, FileAccess::read);
    switch (file.status) {
        case OpenedFile::Status::missing:
            return result;
        case OpenedFile::Status::refused:
            result.status = ReadStatus::failed;
            result.error = path_.string() + ": not a regular file (" + file.why + ")";
            return result;
        case OpenedFile::Status::failed:
            result.status = ReadStatus::failed;
            result.error = path_.string() + ": cannot open: " + file.why;
            return result;
        case OpenedFile::Status::ok:
            break;
    }
    auto tooLarge = [&](std::uintmax_t bytes) {
        result.status = ReadStatus::tooLarge;
        result.error = path_.string() + " is too large (" + std::to_string(bytes) +
                       " bytes; at most " + std::to_string(maxBytes) + " are read)";
        result.contents.clear();
        return result;
    };
    // Asked before a byte is read, so a huge file costs neither the time nor the memory; the
    // read is bounded too, for a file that grows meanwhile.
    struct stat info {};
    if (::fstat(file.fd.get(), &info) != 0) {
        result.status = ReadStatus::failed;
        result.error = describe(path_, "cannot read", errno);
        return result;
    }
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) return tooLarge(info.st_size);
    // One byte past the limit is allowed: with maxBytes 10, an eleventh byte shows that the file
    // grew after fstat.
    if (int error = readToEnd(file.fd.get(), result.contents, maxBytes + 1)) {
        result.status = ReadStatus::failed;
        result.error = describe(path_, "cannot read", error);
        result.contents.clear();
        return result;
    }
    if (result.contents.size() > maxBytes) return tooLarge(result.contents.size());
    result.status = ReadStatus::ok;
    return result;
}

std::string AtomicFile::replace(std::string_view contents) const {
    const auto dir = directory();
    std::filesystem::path temporary;
    FileDescriptor fd;
    // O_EXCL so that a leftover with the same name (a recycled pid) is never written into.
    for (int attempt = 0; attempt < 100 && !fd.valid(); ++attempt) {
        // The temporary sits beside the target because rename cannot cross file systems. For
        // save.json, pid 4242 and counter 0 it is save.json.tmp-4242-0.
        temporary = dir / (temporaryPrefix() + std::to_string(::getpid()) + "-" +
                           std::to_string(temporaryCounter++));
        fd.reset(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
        // EEXIST alone moves on to the next counter value; another error ends the save at once.
        if (!fd.valid() && errno != EEXIST) {
            return describe(path_, "cannot create temporary file " + temporary.string(), errno);
        }
    }
    if (!fd.valid()) return describe(path_, "cannot create temporary file", EEXIST);

    // The error number arrives by value, read from errno before close and unlink can change it.
    auto fail = [&](const std::string& step, int error) {
        if (fd.valid()) fd.close();
        ::unlink(temporary.c_str());
        return describe(path_, step, error);
    };
    if (int error = writeAll(fd.get(), contents)) return fail("cannot write", error);
    // Synced before the rename, or a power loss could leave the target's name on a file whose data
    // never reached the disk.
    if (int error = fsyncRetrying(fd.get())) return fail("cannot sync", error);
    if (int error = fd.close()) return fail("cannot close", error);
    if (::rename(temporary.c_str(), path_.c_str()) != 0) return fail("cannot rename", errno);

    // Without this the rename itself may be lost on power failure, bringing the old file back.
    FileDescriptor dirFd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // The target already holds the new contents here, so these errors say "saved, but" and skip
    // fail(), whose temporary no longer exists.
    if (!dirFd.valid()) return describe(path_, "saved, but cannot open its directory", errno);
    const int error = fsyncRetrying(dirFd.get());
    // Some file systems cannot sync a directory; the rename is as durable as they allow.
    if (error != 0 && error != EINVAL && error != ENOTSUP) {
        return describe(path_, "saved, but cannot sync its directory", error);
    }
    return {};
}

void AtomicFile::removeStaleTemporaries() const {
    const std::string prefix = temporaryPrefix();
    std::error_code ec;
    std::filesystem::directory_iterator it(directory(), ec);
    for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // The prefix carries no pid, so it also matches a temporary still being written; this must
        // run before any save starts.
        if (name.starts_with(prefix)) {
            std::error_code ignored;
            std::filesystem::remove(it->path(), ignored);
        }
    }
}

}  // namespace engine
