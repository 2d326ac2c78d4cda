#include "engine/Log.h"

#include <cerrno>
#include <cstring>
#include <system_error>

#include "engine/Printable.h"
#include "engine/RegularFile.h"

namespace engine {

void Log::write(std::string line) {
    if (!isValidUtf8(line)) line = validUtf8(line);
    if (echo_) {
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fputc('\n', stderr);
    }
    if (file_) appendToFile(line);
    keep(std::move(line));
}

void Log::keep(std::string line) {
    textBytes_ += line.size();
    lines_.push_back(std::move(line));
    // The newest line always stays, however long it is.
    while (lines_.size() > 1 && (lines_.size() > kMaxLines || textBytes_ > kMaxTextBytes)) {
        textBytes_ -= lines_.front().size();
        lines_.pop_front();
        ++dropped_;
    }
}

// The log cannot report through its own file, so the line goes to stderr (once: the file is
// given up) and into memory, where the state dump shows it.
void Log::reportFileProblem(const std::string& what, const std::string& why) {
    const std::string line = "log: " + what + " " + printable(filePath_.string()) + ": " + why;
    if (!echo_) std::fprintf(stderr, "%s\n", line.c_str());
    write(line);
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
    OpenedFile opened = openRegularFile(filePath_, FileAccess::append);
    if (opened.status == OpenedFile::Status::refused) {
        return reportFileProblem("not using log file",
                                 "it is " + opened.why + ", not a regular file");
    }
    if (opened.status != OpenedFile::Status::ok) {
        return reportFileProblem("cannot open log file", opened.why);
    }
    file_.reset(fdopen(opened.fd.get(), "a"));
    if (!file_) return reportFileProblem("cannot open log file", std::strerror(errno));
    opened.fd.release();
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
        const int error = errno;
        file_.reset();
        reportFileProblem("cannot write log file", std::strerror(error));
        return;
    }
    fileBytes_ += line.size() + 1;
}

}  // namespace engine
