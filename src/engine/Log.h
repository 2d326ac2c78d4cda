#pragma once
// The diagnostic log: every line the game and the engine write, kept in memory in order for the
// state dump, optionally echoed to stderr and appended to a log file. Main thread only.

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
    /// ignored. Missing parent directories are created.
    void setFile(const std::filesystem::path& path);

  private:
    struct CloseFile {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };

    void appendToFile(const std::string& line);

    std::vector<std::string> lines_;
    bool echo_ = false;
    std::filesystem::path filePath_;
    std::unique_ptr<std::FILE, CloseFile> file_;
};

}  // namespace engine
