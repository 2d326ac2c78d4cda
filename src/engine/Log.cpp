#include "engine/Log.h"

#include <cerrno>
#include <cstring>
#include <system_error>

namespace engine {

namespace {
void reportOnStderr(const std::string& what, const std::filesystem::path& path, int error) {
    std::fprintf(stderr, "log: %s %s: %s\n", what.c_str(), path.c_str(), std::strerror(error));
}
}  // namespace

void Log::write(std::string line) {
    if (echo_) {
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fputc('\n', stderr);
    }
    if (file_) appendToFile(line);
    lines_.push_back(std::move(line));
}

void Log::setFile(const std::filesystem::path& path, std::uintmax_t maxBytes) {
    file_.reset();
    filePath_ = path;
    maxBytes_ = maxBytes;
    std::error_code ignored;  // a failure here shows up as the open failing just below
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ignored);
    openFile();
}

void Log::openFile() {
    file_.reset(std::fopen(filePath_.c_str(), "a"));
    if (!file_) {
        reportOnStderr("cannot open log file", filePath_, errno);
        return;
    }
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(filePath_, ec);
    fileBytes_ = ec ? 0 : size;
}

void Log::startNewFile() {
    file_.reset();
    std::filesystem::path older = filePath_;
    older += ".1";
    std::error_code ec;
    std::filesystem::rename(filePath_, older, ec);  // a failure just means the file starts over
    if (ec) std::filesystem::remove(filePath_, ec);
    openFile();
}

void Log::appendToFile(const std::string& line) {
    if (fileBytes_ > 0 && fileBytes_ + line.size() + 1 > maxBytes_) {
        startNewFile();
        if (!file_) return;
    }
    // Flushed per line so that the file holds everything up to a crash.
    const bool ok = std::fwrite(line.data(), 1, line.size(), file_.get()) == line.size() &&
                    std::fputc('\n', file_.get()) != EOF && std::fflush(file_.get()) == 0;
    if (!ok) {
        reportOnStderr("cannot write log file", filePath_, errno);
        file_.reset();
        return;
    }
    fileBytes_ += line.size() + 1;
}

}  // namespace engine
