/*
 * Builds shell command lines, runs them through a pipe and reads back what the program left
 * behind. `runGame` only adds the binary and its fixed arguments, then leaves limits, output and
 * exit status to `runCommand`. A `Dump` parses its file once, and its lookups then scan that
 * parsed JSON. Replay texts are read with the same `slurp` as dumps.
 */
#include "support/GameRun.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace test {

RunResult runGame(const std::string& args, const RunLimits& limits) {
    return runCommand(
        std::string(SK_GAME_BINARY) + " --headless --game-data " SK_BINARY_DIR "/data " + args,
        limits);
}

RunResult runCommand(const std::string& command, const RunLimits& limits) {
    // The file size limit makes a write fail with EFBIG; its signal is ignored, as a program on
    // a full disk gets no signal either.
    const std::string fileLimit =
        limits.fileBlocks < 0
            ? std::string()
            : "trap '' XFSZ; ulimit -f " + std::to_string(limits.fileBlocks) + "; ";
    // The limits are set in the shell that `popen` starts, so the command inherits them and the
    // test process does not. With 8 blocks and 120 seconds the line reads `trap '' XFSZ; ulimit -f
    // 8; timeout 120 <command> 2>&1`.
    const std::string line =
        fileLimit + "timeout " + std::to_string(limits.seconds) + " " + command + " 2>&1";
    FILE* pipe = popen(line.c_str(), "r");
    if (pipe == nullptr) return {-1, "popen failed"};
    std::string out;
    std::array<char, 4096> buffer{};
    // Read to the end before `pclose`: a command that fills the pipe would otherwise never finish.
    while (std::size_t n = fread(buffer.data(), 1, buffer.size(), pipe))
        out.append(buffer.data(), n);
    const int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

std::string slurp(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

Dump::Dump(const std::filesystem::path& file) {
    // With exceptions off, bad JSON gives a discarded value; an unreadable file arrives as "" and
    // ends the same way.
    json_ = nlohmann::json::parse(slurp(file), nullptr, false);
    if (json_.is_discarded()) ADD_FAILURE() << file << ": not a state dump";
}

const nlohmann::json& Dump::object(const std::string& name) const {
    // Static, because the caller receives a reference that must outlive this call.
    static const nlohmann::json none;
    if (json_.contains("objects"))
        for (const auto& o : json_["objects"])
            if (o["name"] == name) return o;
    ADD_FAILURE() << "no object \"" << name << "\" in the dump";
    return none;
}

bool Dump::has(const std::string& name) const {
    if (json_.contains("objects"))
        for (const auto& o : json_["objects"])
            if (o["name"] == name) return true;
    return false;
}

bool Dump::logged(const std::string& line) const {
    if (json_.contains("log"))
        for (const auto& l : json_["log"])
            if (l == line) return true;
    return false;
}

std::string replayPath(const std::string& name) {
    return SK_SOURCE_DIR "/tests/replays/" + name;
}

std::string withDumpBefore(const std::string& replay, const std::string& line,
                           const std::filesystem::path& dump) {
    std::istringstream in(slurp(replayPath(replay)));
    std::ostringstream out;
    bool inserted = false;
    for (std::string l; std::getline(in, l);) {
        // The whole line must match, and only its first occurrence gets the dump; later equal
        // lines are copied as they are.
        if (!inserted && l == line) {
            out << "dump " << dump.string() << '\n';
            inserted = true;
        }
        out << l << '\n';
    }
    EXPECT_TRUE(inserted) << replay << " has no line \"" << line << '"';
    return out.str();
}

}  // namespace test
