/*
 * Writes bytes through C stdio and turns a failure at any step into a one-line message.
 */
#include "engine/OutputFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace engine {

std::string writeOutputFile(const std::filesystem::path& file, std::string_view bytes,
                            std::string_view what) {
    auto fail = [&](int error) {
        return file.string() + ": cannot write the " + std::string(what) + " (" +
               std::strerror(error) + ")";
    };
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (out == nullptr) return fail(errno);
    const bool written =
        std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size() && std::fflush(out) == 0;
    // Saved before fclose, which may overwrite errno; the stream is closed even when the write
    // failed.
    const int error = errno;
    if (std::fclose(out) != 0) return fail(errno);
    if (!written) return fail(error);
    return {};
}

}  // namespace engine
