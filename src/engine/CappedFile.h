#pragma once
// A text file that lines are appended to (the log, the analytics events) and that never grows
// past a size: when a line would take it past, the file becomes <name>.1, replacing the older
// one, and a new file starts. A game played every day for years so keeps at most two files'
// worth in the player's storage. Each line goes out whole in one write, so a crash leaves every
// line before it complete. Main thread only.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "engine/RegularFile.h"

namespace engine {

class CappedFile {
public:
    /// The cap of the files the game appends to in the player's data folder.
    static constexpr std::uintmax_t kMaxBytes = 1024 * 1024;

    /// What went wrong; after any problem the file is closed.
    struct Problem {
        enum class Kind {
            none,
            refused,  ///< something else stands in the file's place; `why` names it ("a pipe")
            open,     ///< it cannot be opened; `why` is the OS error
            write,    ///< a write failed; `why` is the OS error
        };
        Kind kind = Kind::none;
        std::string why;
        explicit operator bool() const { return kind != Kind::none; }
    };

    /// Told a file's path after lines reached it or it became the older file, where files are not
    /// kept as written (a page copies them into the browser's storage).
    using Changed = std::function<void(const std::filesystem::path& file)>;

    /// Opens `path` for appending (creating it, not its folders); lines then go to its end. Only
    /// a regular file is used, so that nothing found in its place can hold the game.
    Problem open(const std::filesystem::path& path, std::uintmax_t maxBytes = kMaxBytes,
                 Changed changed = {});
    /// Appends `line` and a newline, starting a new file first when the line would take the file
    /// past its cap. A line longer than the cap on its own is still written, alone in its file.
    Problem append(std::string_view line);
    /// Empties the file and removes the older one, so nothing written before is kept; lines go
    /// on to the new, empty file.
    Problem restart();
    bool isOpen() const { return fd_.valid(); }
    void close() { fd_.reset(-1); }

private:
    Problem reopen();
    Problem startNewFile();

    std::filesystem::path path_;
    std::uintmax_t maxBytes_ = kMaxBytes;
    std::uintmax_t bytes_ = 0;
    FileDescriptor fd_;
    Changed changed_;
};

}  // namespace engine
