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

void Log::setFile(const std::filesystem::path& path) {
    file_.reset();
    filePath_ = path;
    std::error_code ignored;  // a failure here shows up as the open failing just below
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ignored);
    file_.reset(std::fopen(path.c_str(), "a"));
    if (!file_) reportOnStderr("cannot open log file", path, errno);
}

void Log::appendToFile(const std::string& line) {
    // Flushed per line so that the file holds everything up to a crash.
    const bool ok = std::fwrite(line.data(), 1, line.size(), file_.get()) == line.size() &&
                    std::fputc('\n', file_.get()) != EOF && std::fflush(file_.get()) == 0;
    if (!ok) {
        reportOnStderr("cannot write log file", filePath_, errno);
        file_.reset();
    }
}

}  // namespace engine
