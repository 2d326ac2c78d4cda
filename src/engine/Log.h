#pragma once
// The diagnostic log: every line the game and the engine write, kept in memory in order for the
// state dump, optionally echoed to stderr and appended to a log file. Main thread only.
//
// Memory holds only the newest lines (kMaxLines of them, kMaxTextBytes of text at most) and a
// count of the older ones let go, so a level that logs every frame can be left running all night;
// the file keeps its own cap (kMaxFileBytes, then one older file).

#include <cstdint>
#include <deque>
#include <filesystem>
#include <string>

#include "engine/CappedFile.h"

namespace engine {

class Log {
public:
    static constexpr std::size_t kMaxLines = 4096;
    static constexpr std::size_t kMaxTextBytes = 1024 * 1024;
    static constexpr std::uintmax_t kMaxFileBytes = CappedFile::kMaxBytes;

    /// Called whenever the game or the engine reports something. The line is kept exactly as
    /// given when it is valid UTF-8; bytes that are not are written as \xNN, so the dump, the
    /// terminal and the file always get valid text.
    void write(std::string line);
    /// The newest lines written, oldest first (for the state dump and for tests).
    const std::deque<std::string>& lines() const { return lines_; }
    /// How many older lines were let go to keep memory bounded.
    std::uint64_t dropped() const { return dropped_; }
    /// Called at start-up (`--log`): echo each following line to stderr.
    void setEcho(bool echo) { echo_ = echo; }
    /// Called at start-up with the data directory's log file: each following line is also
    /// appended to it. Anything but a regular file in its place (a pipe would hold the game, a
    /// symbolic link would send the lines wherever it points) is reported once, on stderr and in
    /// the log, and then left alone. A file that cannot be opened or written (a full disk) is
    /// reported once too, and taken up again by retryFile(). Missing parent directories are
    /// created. The file never grows past `maxBytes`: when it would, it becomes <name>.1
    /// (replacing the one before) and a new file starts, so a game played every day for years
    /// keeps at most two files' worth on the phone.
    /// `changed` hears of each change of the file (CappedFile::Changed).
    void setFile(const std::filesystem::path& path, std::uintmax_t maxBytes = kMaxFileBytes,
                 CappedFile::Changed changed = {});
    /// Lets every line written so far go, from memory and from the files (the parents' corner's
    /// "Forget everything"); the lines after it are kept as before.
    void forget();
    /// True while lines reach memory only because the file could not be opened or written.
    bool fileDown() const { return fileDown_; }
    /// Called by the engine every few seconds and at every scene change while fileDown(): opens
    /// the file again, and once it takes lines, says there how many it missed.
    void retryFile();

private:
    void keep(std::string line);
    void reportFileProblem(const CappedFile::Problem& problem);

    std::deque<std::string> lines_;
    std::size_t textBytes_ = 0;
    std::uint64_t dropped_ = 0;
    bool echo_ = false;
    std::filesystem::path filePath_;
    std::uintmax_t fileCap_ = kMaxFileBytes;
    CappedFile::Changed fileChanged_;
    CappedFile file_;
    bool fileDown_ = false;
    std::uint64_t missedLines_ = 0;  // while the file was down
};

}  // namespace engine
