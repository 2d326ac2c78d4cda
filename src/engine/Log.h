#pragma once
// The diagnostic log: every line the game and the engine write, kept in memory in order for the
// state dump, optionally echoed to stderr and appended to a log file. Main thread only.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Log {
public:
    /// Called whenever the game or the engine reports something; the line is kept exactly as given.
    void write(std::string line);
    /// Every line written so far, oldest first (for the state dump and for tests).
    const std::vector<std::string>& lines() const { return lines_; }
    /// Called at start-up (`--log`): echo each following line to stderr.
    void setEcho(bool echo) { echo_ = echo; }
    /// Called at start-up with the data directory's log file: each following line is also
    /// appended to it. A file that cannot be opened or written is reported once on stderr and then
    /// ignored. Missing parent directories are created. The file never grows past `maxBytes`:
    /// when it would, it becomes <name>.1 (replacing the one before) and a new file starts, so a
    /// game played every day for years keeps at most two files' worth of lines on the phone.
    void setFile(const std::filesystem::path& path, std::uintmax_t maxBytes = kMaxFileBytes);

    static constexpr std::uintmax_t kMaxFileBytes = 1024 * 1024;

private:
    struct CloseFile {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };

    void appendToFile(const std::string& line);
    void openFile();
    void startNewFile();

    std::vector<std::string> lines_;
    bool echo_ = false;
    std::filesystem::path filePath_;
    std::uintmax_t maxBytes_ = kMaxFileBytes;
    std::uintmax_t fileBytes_ = 0;
    std::unique_ptr<std::FILE, CloseFile> file_;
};

}  // namespace engine
