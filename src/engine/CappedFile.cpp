#include "engine/CappedFile.h"

#include <cstring>
#include <system_error>

namespace engine {

CappedFile::Problem CappedFile::open(const std::filesystem::path& path, std::uintmax_t maxBytes) {
    close();
    path_ = path;
    maxBytes_ = maxBytes;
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
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path_, ec);
    bytes_ = ec ? 0 : size;
    return {};
}

CappedFile::Problem CappedFile::startNewFile() {
    close();
    std::filesystem::path older = path_;
    older += ".1";
    std::error_code ec;
    std::filesystem::rename(path_, older, ec);  // a failure just means the file starts over
    if (ec) std::filesystem::remove(path_, ec);
    return reopen();
}

CappedFile::Problem CappedFile::restart() {
    close();
    std::filesystem::path older = path_;
    older += ".1";
    std::error_code ec;
    std::filesystem::remove(older, ec);
    std::filesystem::remove(path_, ec);
    bytes_ = 0;
    return reopen();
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
        close();
        return {Problem::Kind::write, std::strerror(error)};
    }
    bytes_ += whole.size();
    return {};
}

}  // namespace engine
