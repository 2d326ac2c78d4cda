#include "engine/Log.h"

#include <cstdio>
#include <system_error>

#include "engine/Printable.h"

namespace engine {

void Log::write(std::string line) {
    if (!isValidUtf8(line)) line = validUtf8(line);
    if (echo_) {
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fputc('\n', stderr);
    }
    if (file_.isOpen()) {
        if (const CappedFile::Problem problem = file_.append(line)) reportFileProblem(problem);
    }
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
void Log::reportFileProblem(const CappedFile::Problem& problem) {
    using Kind = CappedFile::Problem::Kind;
    std::string what = "cannot write log file";
    std::string why = problem.why;
    if (problem.kind == Kind::refused) {
        what = "not using log file";
        why = "it is " + why + ", not a regular file";
    } else if (problem.kind == Kind::open) {
        what = "cannot open log file";
    }
    const std::string line = "log: " + what + " " + printable(filePath_.string()) + ": " + why;
    if (!echo_) std::fprintf(stderr, "%s\n", line.c_str());
    write(line);
}

void Log::forget() {
    lines_.clear();
    textBytes_ = 0;
    dropped_ = 0;
    if (filePath_.empty()) return;
    if (const CappedFile::Problem problem = file_.restart()) reportFileProblem(problem);
}

void Log::setFile(const std::filesystem::path& path, std::uintmax_t maxBytes) {
    file_.close();
    filePath_ = path;
    std::error_code ignored;  // a failure here shows up as the open failing just below
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ignored);
    if (const CappedFile::Problem problem = file_.open(path, maxBytes)) reportFileProblem(problem);
}

}  // namespace engine
