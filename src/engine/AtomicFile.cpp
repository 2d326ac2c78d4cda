#include "engine/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

namespace engine {

namespace {

std::string osError(int error) {
    return std::strerror(error);
}

std::string describe(const std::filesystem::path& path, const std::string& step, int error) {
    return path.string() + ": " + step + ": " + osError(error);
}

// Closes a descriptor on every path out of a function; close errors that matter are checked
// explicitly before release.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    void reset(int fd) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = fd;
    }
    /// Closes now and returns 0 or the errno of close.
    int close() {
        const int fd = std::exchange(fd_, -1);
        return ::close(fd) == 0 ? 0 : errno;
    }

private:
    int fd_;
};

// Writes everything, resuming after signals and short writes. Returns 0 or the errno.
int writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

int fsyncRetrying(int fd) {
    while (::fsync(fd) != 0) {
        if (errno != EINTR) return errno;
    }
    return 0;
}

const char* kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISFIFO(mode)) return "a pipe";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    return "not a file";
}

// Distinguishes temporaries of writers in this process (counter) and of earlier runs (pid).
std::atomic<unsigned> temporaryCounter{0};

}  // namespace

AtomicFile::AtomicFile(std::filesystem::path path) : path_(std::move(path)) {}

std::filesystem::path AtomicFile::directory() const {
    const auto parent = path_.parent_path();
    return parent.empty() ? std::filesystem::path(".") : parent;
}

std::string AtomicFile::temporaryPrefix() const {
    return path_.filename().string() + ".tmp-";
}

AtomicFile::ReadResult AtomicFile::read() const {
    ReadResult result;
    // Non-blocking, so that a pipe in the file's place cannot hold the start waiting for a writer.
    Descriptor fd(::open(path_.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!fd.valid()) {
        // ENOTDIR: a parent on the path is a file, so there is no settings file either.
        if (errno == ENOENT || errno == ENOTDIR) return result;
        result.status = ReadStatus::failed;
        result.error = describe(path_, "cannot open", errno);
        return result;
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) {
        result.status = ReadStatus::failed;
        result.error = describe(path_, "cannot inspect", errno);
        return result;
    }
    if (!S_ISREG(info.st_mode)) {
        result.status = ReadStatus::failed;
        result.error = path_.string() + ": not a regular file (" + kindOf(info.st_mode) + ")";
        return result;
    }
    char buffer[16 * 1024];
    for (;;) {
        const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            result.status = ReadStatus::failed;
            result.error = describe(path_, "cannot read", errno);
            result.contents.clear();
            return result;
        }
        result.contents.append(buffer, static_cast<std::size_t>(got));
    }
    result.status = ReadStatus::ok;
    return result;
}

std::string AtomicFile::replace(std::string_view contents) const {
    const auto dir = directory();
    std::filesystem::path temporary;
    Descriptor fd(-1);
    // O_EXCL so that a leftover with the same name (a recycled pid) is never written into.
    for (int attempt = 0; attempt < 100 && !fd.valid(); ++attempt) {
        temporary = dir / (temporaryPrefix() + std::to_string(::getpid()) + "-" +
                           std::to_string(temporaryCounter++));
        fd.reset(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
        if (!fd.valid() && errno != EEXIST) {
            return describe(path_, "cannot create temporary file " + temporary.string(), errno);
        }
    }
    if (!fd.valid()) return describe(path_, "cannot create temporary file", EEXIST);

    auto fail = [&](const std::string& step, int error) {
        if (fd.valid()) fd.close();
        ::unlink(temporary.c_str());
        return describe(path_, step, error);
    };
    if (int error = writeAll(fd.get(), contents)) return fail("cannot write", error);
    if (int error = fsyncRetrying(fd.get())) return fail("cannot sync", error);
    if (int error = fd.close()) return fail("cannot close", error);
    if (::rename(temporary.c_str(), path_.c_str()) != 0) return fail("cannot rename", errno);

    // Without this the rename itself may be lost on power failure, bringing the old file back.
    Descriptor dirFd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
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
        if (name.starts_with(prefix)) {
            std::error_code ignored;
            std::filesystem::remove(it->path(), ignored);
        }
    }
}

}  // namespace engine
