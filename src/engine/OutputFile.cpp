/*
 * Opens, writes and closes in that order, stopping at the first failure and returning it as one
 * message; an empty string means that all three steps succeeded.
 */
#include "engine/OutputFile.h"

#include <cstring>

#include "engine/RegularFile.h"

namespace engine {

std::string writeOutputFile(const std::filesystem::path& file, std::string_view bytes,
                            std::string_view what) {
    // For example, "out.txt: cannot write the state dump (no such folder)".
    auto fail = [&](const std::string& why) {
        return file.string() + ": cannot write the " + std::string(what) + " (" + why + ")";
    };
    OpenedFile out = openRegularFile(file, FileAccess::replace);
    switch (out.status) {
        case OpenedFile::Status::ok:
            break;
        case OpenedFile::Status::refused:
            return fail("it is " + out.why + ", not a regular file");
        case OpenedFile::Status::missing:
            return fail("no such folder");
        case OpenedFile::Status::failed:
            return fail(out.why);
    }
    if (const int error = writeAll(out.fd.get(), bytes); error != 0)
        return fail(std::strerror(error));
    // Closed explicitly, since an error found while closing must still reach the caller, which a
    // destructor could not return.
    if (const int error = out.fd.close(); error != 0) return fail(std::strerror(error));
    return {};
}

}  // namespace engine
