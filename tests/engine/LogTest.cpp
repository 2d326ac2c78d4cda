#include "engine/Log.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/ScratchDir.h"

namespace {

using engine::Log;

std::string readText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::size_t countOf(const std::string& haystack, const std::string& needle) {
    std::size_t count = 0;
    for (auto at = haystack.find(needle); at != std::string::npos;
         at = haystack.find(needle, at + 1)) {
        ++count;
    }
    return count;
}

TEST(LogTest, KeepsLinesExactlyAsWrittenInOrderAndQuietByDefault) {
    const std::vector<std::string> written = {"kuch", "", "  padded  ", "ünïcødé 🍽",
                                              "two\nrows"};
    Log log;
    testing::internal::CaptureStderr();
    for (const auto& line : written) log.write(line);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(log.lines(), written);
}

TEST(LogTest, EchoesOnlyWhileEchoIsOn) {
    Log log;
    testing::internal::CaptureStderr();
    log.write("before");
    log.setEcho(true);
    log.write("during");
    log.setEcho(false);
    log.write("after");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "during\n");
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"before", "during", "after"}));
}

TEST(LogTest, AppendsFollowingLinesToTheFileKeepingWhatWasThere) {
    test::ScratchDir dir;
    const auto existing = dir / "game.log";
    std::ofstream(existing) << "earlier run\n";
    Log log;
    log.write("not in the file");
    log.setFile(existing);
    log.write("one");
    log.write("two");
    EXPECT_EQ(readText(existing), "earlier run\none\ntwo\n");

    // A second file takes over; the first keeps what it had.
    const auto nested = dir / "new" / "dir" / "game.log";
    log.setFile(nested);
    log.write("three");
    EXPECT_EQ(readText(nested), "three\n");
    EXPECT_EQ(readText(existing), "earlier run\none\ntwo\n");
}

TEST(LogTest, UnusableFileIsReportedOnceAndTheLogCarriesOn) {
    test::ScratchDir dir;
    std::ofstream(dir / "plain") << "a file, not a folder";
    struct Case {
        const char* name;
        std::filesystem::path path;
    };
    const Case cases[] = {
        {"cannot be opened: parent is a file", dir / "plain" / "game.log"},
        {"cannot be opened: it is a directory", dir.path()},
        {"cannot be written: device full", "/dev/full"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Log log;
        testing::internal::CaptureStderr();
        log.setFile(c.path);
        for (const char* line : {"a", "b", "c"}) log.write(line);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(countOf(err, "\n"), 1u) << err;
        EXPECT_EQ(countOf(err, c.path.string()), 1u) << err;
        EXPECT_EQ(log.lines(), (std::vector<std::string>{"a", "b", "c"}));
    }
}

}  // namespace

namespace {

TEST(LogTest, TheFileNeverOutgrowsItsCapAcrossLaunchesAndKeepsOneOlderFile) {
    test::ScratchDir dir;
    const auto file = dir / "game.log";
    const auto older = dir / "game.log.1";
    const std::string line(19, 'x');  // 20 bytes with its newline
    for (int launch = 0; launch < 3; ++launch) {
        engine::Log log;
        log.setFile(file, 100);
        for (int i = 0; i < 12; ++i) log.write(line);
        log.write("launch " + std::to_string(launch));
        EXPECT_EQ(log.lines().size(), 13u) << "the lines in memory are all kept";
    }
    EXPECT_LE(std::filesystem::file_size(file), 100u);
    EXPECT_LE(std::filesystem::file_size(older), 100u);
    EXPECT_EQ(readText(file).substr(readText(file).size() - 9), "launch 2\n")
        << "the newest line is in the file";
}

}  // namespace
