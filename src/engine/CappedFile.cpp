#include "engine/CappedFile.h"

#include <cstring>
#include <system_error>

namespace engine {

CappedFile::Problem CappedFile::open(const std::filesystem::path& path, std::uintmax_t maxBytes,
                                     Changed changed) {
    close();
    path_ = path;
    maxBytes_ = maxBytes;
    changed_ = std::move(changed);
    return reopen();
}

CappedFile::Problem CappedFile::reopen() {
    OpenedFile opened = openRegularFile(path_, FileAccess::append);
    switch (opened.status) {
        case OpenedFile::Status::ok:
            break;
        case OpenedFile::Status::refused:
            return {Problem::Kind::refused, opened.why};
        case OpenedFile::Status::missing:
        case OpenedFile::Status::failed:
            return {Problem::Kind::open, opened.why};
    }
    fd_ = std::move(opened.fd);
    bytes_ = sizeOf(fd_.get());
    return {};
}

CappedFile::Problem CappedFile::startNewFile() {
    close();
    std::filesystem::path older = path_;
    older += ".1";
    std::error_code ec;
    std::filesystem::rename(path_, older, ec);  // a failure just means the file starts over
    if (ec) {
        std::filesystem::remove(path_, ec);
    } else if (changed_) {
        changed_(older);
    }
    return reopen();
}

CappedFile::Problem CappedFile::restart() {
    close();
    std::filesystem::path older = path_;
    older += ".1";
    for (const std::filesystem::path& file : {older, path_}) {
        std::error_code ec;  // only files of ours go: what else stands there is left alone
        if (std::filesystem::is_regular_file(std::filesystem::symlink_status(file, ec)))
            std::filesystem::remove(file, ec);
    }
    bytes_ = 0;
    Problem problem = reopen();
    if (changed_) {
        changed_(older);
        changed_(path_);
    }
    return problem;
}

CappedFile::Problem CappedFile::append(std::string_view line) {
    if (!isOpen()) return {Problem::Kind::write, "the file is not open"};
    if (bytes_ > 0 && bytes_ + line.size() + 1 > maxBytes_) {
        if (Problem problem = startNewFile()) return problem;
    }
    std::string whole;
    whole.reserve(line.size() + 1);
    whole.append(line).push_back('\n');
    if (const int error = writeAll(fd_.get(), whole); error != 0) {
        // Part of the line may have gone out before the disk filled: it is taken back, so the
        // file holds whole lines when it is written again.
        cutTo(fd_.get(), bytes_);
        close();
        return {Problem::Kind::write, std::strerror(error)};
    }
    bytes_ += whole.size();
    if (changed_) changed_(path_);
    return {};
}

}  // namespace engine
