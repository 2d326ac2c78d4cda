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
        if (const CappedFile::Problem problem = file_.append(line)) {
            reportFileProblem(problem);
            if (fileDown_) ++missedLines_;
        }
    } else if (fileDown_) {
        ++missedLines_;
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
    // What stands in the file's place was put there: it is left alone. A full disk passes.
    const bool told = fileDown_;
    fileDown_ = problem.kind != Kind::refused;
    if (told) return;  // a retry that failed again
    if (!echo_) std::fprintf(stderr, "%s\n", line.c_str());
    write(line);
}

void Log::forget() {
    lines_.clear();
    textBytes_ = 0;
    dropped_ = 0;
    missedLines_ = 0;
    // Something else in the file's place (a pipe) was never ours and is left alone.
    if (filePath_.empty() || (!file_.isOpen() && !fileDown_)) return;
    // The earlier lines go with the files; a file that was down is tried afresh.
    fileDown_ = false;
    if (const CappedFile::Problem problem = file_.restart()) reportFileProblem(problem);
}

// The first line written again says how many the file missed; until it goes through (a disk that
// is still full opens and then fails the write), the retries stay quiet.
void Log::retryFile() {
    if (!fileDown_) return;
    if (const CappedFile::Problem problem = file_.open(filePath_, fileCap_, fileChanged_)) {
        reportFileProblem(problem);
        return;
    }
    const std::uint64_t missed = missedLines_;
    std::string line = "log: writing " + printable(filePath_.string()) + " again (" +
                       std::to_string(missed) + (missed == 1 ? " line" : " lines") +
                       " could not be written to it)";
    if (const CappedFile::Problem problem = file_.append(line)) {
        reportFileProblem(problem);
        return;
    }
    fileDown_ = false;
    missedLines_ = 0;
    if (echo_) std::fprintf(stderr, "%s\n", line.c_str());
    keep(std::move(line));
}

void Log::setFile(const std::filesystem::path& path, std::uintmax_t maxBytes,
                  CappedFile::Changed changed) {
    file_.close();
    filePath_ = path;
    fileCap_ = maxBytes;
    fileChanged_ = std::move(changed);
    fileDown_ = false;
    missedLines_ = 0;
    std::error_code ignored;  // a failure here shows up as the open failing just below
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ignored);
    if (const CappedFile::Problem problem = file_.open(path, maxBytes, fileChanged_))
        reportFileProblem(problem);
}

}  // namespace engine
