#include "engine/Log.h"

#include <fcntl.h>
#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "support/FileSizeLimit.h"
#include "support/ScratchDir.h"

namespace {
std::atomic<long long> gLiveBytes{0};
}  // namespace

// Counts the bytes this test program holds on the heap, so that the log's own memory can be
// measured. GCC takes the replaced pair for a mismatched malloc and delete.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    void* p = std::malloc(size == 0 ? 1 : size);
    if (p == nullptr) throw std::bad_alloc();
    gLiveBytes += static_cast<long long>(malloc_usable_size(p));
    return p;
}
void operator delete(void* p) noexcept {
    if (p != nullptr) gLiveBytes -= static_cast<long long>(malloc_usable_size(p));
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    ::operator delete(p);
}
#pragma GCC diagnostic pop

namespace {

using engine::Log;

std::vector<std::string> linesOf(const Log& log) {
    return {log.lines().begin(), log.lines().end()};
}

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
    EXPECT_EQ(linesOf(log), written);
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
    EXPECT_EQ(linesOf(log), (std::vector<std::string>{"before", "during", "after"}));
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

// Whatever stands in the log file's place, the game starts: opening a pipe would wait for a
// reader (or, with one, fill it), so anything but a regular file is refused without waiting.
TEST(LogTest, UnusableFileIsReportedOnceWithoutWaitingAndTheLogCarriesOn) {
    test::ScratchDir dir;
    std::ofstream(dir / "plain") << "a file, not a folder";
    ASSERT_EQ(mkfifo((dir / "pipe").c_str(), 0600), 0);
    ASSERT_EQ(mkfifo((dir / "read pipe").c_str(), 0600), 0);
    const int reader = ::open((dir / "read pipe").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    struct Case {
        const char* name;
        std::filesystem::path path;
        const char* why;
    };
    const Case cases[] = {
        {"parent is a file", dir / "plain" / "game.log", "cannot open log file"},
        {"a directory", dir.path(), "it is a directory, not a regular file"},
        {"a pipe nobody reads", dir / "pipe", "it is a pipe, not a regular file"},
        {"a pipe somebody reads", dir / "read pipe", "it is a pipe, not a regular file"},
        {"a device", "/dev/full", "it is a device, not a regular file"},
        {"a link to a file elsewhere", dir / "link", "it is a symbolic link, not a regular file"},
    };
    std::ofstream(dir / "notes.txt") << "a grown-up's notes\n";
    std::filesystem::create_symlink(dir / "notes.txt", dir / "link");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Log log;
        testing::internal::CaptureStderr();
        log.setFile(c.path);
        for (const char* line : {"a", "b", "c"}) log.write(line);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(countOf(err, "\n"), 1u) << err;
        EXPECT_EQ(countOf(err, c.path.string()), 1u) << err;
        EXPECT_EQ(countOf(err, c.why), 1u) << err;
        ASSERT_EQ(log.lines().size(), 4u);
        EXPECT_EQ(log.lines()[0] + "\n", err) << "the report is in the dump's lines too";
        EXPECT_EQ(std::vector<std::string>(log.lines().begin() + 1, log.lines().end()),
                  (std::vector<std::string>{"a", "b", "c"}));
    }
    char unread = 0;
    EXPECT_EQ(::read(reader, &unread, 1), 0) << "nothing was written into the pipe";
    ::close(reader);
    EXPECT_EQ(readText(dir / "notes.txt"), "a grown-up's notes\n") << "nor through the link";
}

// A full disk takes the file away for a while, not for the rest of the run: the retries stay
// quiet while the disk is full, and once a line goes through again the file says how many it
// missed. A line the disk cut off half-way is taken back, so the file keeps whole lines.
TEST(LogTest, AFileThatCouldNotBeWrittenIsTakenUpAgainOnceThereIsRoom) {
    test::ScratchDir dir;
    const auto file = dir / "game.log";
    Log log;
    log.setFile(file);
    // Long enough that the bound on file sizes leaves room for the captured stderr.
    const std::string before(4000, 'b');
    log.write(before);
    testing::internal::CaptureStderr();
    {
        test::FileSizeLimit full(std::filesystem::file_size(file) + 10);
        log.write("a line longer than the room that is left");
        log.write("while full");
        log.retryFile();
        EXPECT_TRUE(log.fileDown());
        log.write("still full");
    }
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(countOf(err, "\n"), 1u) << "told once: " << err;
    EXPECT_EQ(readText(file), before + "\n");
    log.retryFile();
    EXPECT_FALSE(log.fileDown());
    log.write("after");
    const std::string back =
        "log: writing " + file.string() + " again (4 lines could not be written to it)";
    EXPECT_EQ(readText(file), before + "\n" + back + "\nafter\n");
    EXPECT_EQ(log.lines()[log.lines().size() - 2], back);
}

// Text that is not UTF-8 (a folder's name, a byte in a data file quoted in a message) would make
// the state dump fail: it is kept with the bad bytes spelt out, in memory and in the file alike.
TEST(LogTest, BytesThatAreNotUtf8AreEscapedEverywhereTheLineGoes) {
    test::ScratchDir dir;
    Log log;
    log.setFile(dir / "game.log");
    testing::internal::CaptureStderr();
    log.setEcho(true);
    log.write("cannot open /data/\xff\xfeplayer: caf\xc3\xa9 \xe2\x82");
    const std::string expected = "cannot open /data/\\xff\\xfeplayer: caf\xc3\xa9 \\xe2\\x82";
    EXPECT_EQ(testing::internal::GetCapturedStderr(), expected + "\n");
    EXPECT_EQ(linesOf(log), std::vector<std::string>{expected});
    EXPECT_EQ(readText(dir / "game.log"), expected + "\n");
}

// A level that logs every frame, left running all night: memory keeps the newest lines only and
// counts the others, whether the lines are short, long, or few and huge.
TEST(LogTest, MemoryStaysBoundedHoweverManyLinesAreWritten) {
    const std::size_t lengths[] = {8, 200, 5000, Log::kMaxTextBytes * 2};
    for (const std::size_t length : lengths) {
        SCOPED_TRACE(length);
        const long long before = gLiveBytes;
        long long peak = 0;
        std::uint64_t written = 0;
        {
            Log log;
            // Ten times the lines kept, or twenty times the text kept, whichever is less.
            const std::size_t count =
                std::min(10 * Log::kMaxLines, 20 * (Log::kMaxTextBytes / length + 1));
            std::string line(length, 'x');
            for (std::size_t i = 0; i < count; ++i) {
                line.replace(0, std::min<std::size_t>(length, 8), std::to_string(i % 10000000));
                log.write(line);
                ++written;
                if (i % 97 == 0) peak = std::max(peak, gLiveBytes - before);
            }
            peak = std::max(peak, gLiveBytes - before);
            EXPECT_LE(log.lines().size(), Log::kMaxLines);
            EXPECT_EQ(log.lines().size() + log.dropped(), written);
            EXPECT_EQ(log.lines().back(), line) << "the newest line is always kept";
        }
        // The text itself, at most one line past the text bound, and a string and a few
        // pointers of the deque for each line kept.
        const long long bound = static_cast<long long>(Log::kMaxTextBytes + 2 * length +
                                                       Log::kMaxLines * 64 + 64 * 1024);
        EXPECT_LE(peak, bound) << "peak heap of the log";
        EXPECT_EQ(gLiveBytes, before) << "everything is given back";
    }
}

}  // namespace

namespace {

// Exactly at its caps memory keeps everything; one line or one byte past them the oldest line
// goes. The caps are the game's promise: the newest 4,096 lines, at most 1 MiB of text.
TEST(LogTest, MemoryKeepsEverythingAtItsCapsAndLetsTheOldestGoOnePast) {
    constexpr std::size_t kLines = 4096;
    constexpr std::size_t kText = 1024 * 1024;
    struct Case {
        const char* what;
        std::size_t lines;
        std::size_t length;  // of each of those lines
        std::size_t extra;   // one more line of this length, or none (0)
        std::size_t kept;
        std::uint64_t dropped;
    };
    const Case cases[] = {
        {"as many lines as kept", kLines, 1, 0, kLines, 0},
        {"one line over", kLines, 1, 1, kLines, 1},
        {"as much text as kept", 16, kText / 16, 0, 16, 0},
        {"one byte over", 16, kText / 16, 1, 16, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Log log;
        for (std::size_t i = 0; i < c.lines; ++i) {
            std::string line(c.length, 'x');
            line[0] = static_cast<char>('a' + i % 26);
            log.write(line);
        }
        if (c.extra > 0) log.write(std::string(c.extra, 'y'));
        EXPECT_EQ(log.lines().size(), c.kept);
        EXPECT_EQ(log.dropped(), c.dropped);
        EXPECT_EQ(log.lines().front()[0], c.dropped == 0 ? 'a' : 'b') << "the oldest goes first";
    }
}

// The same for the file: exactly at its cap it stays one file; one byte more starts the next.
TEST(LogTest, TheFileIsWholeAtItsCapAndMovesAsideOneBytePast) {
    test::ScratchDir dir;
    const auto file = dir / "game.log";
    const auto older = dir / "game.log.1";
    engine::Log log;
    log.setFile(file, 100);
    for (int i = 0; i < 5; ++i) log.write(std::string(19, static_cast<char>('a' + i)));
    EXPECT_EQ(std::filesystem::file_size(file), 100u);
    EXPECT_FALSE(std::filesystem::exists(older));
    log.write("");  // its newline is the 101st byte
    EXPECT_EQ(std::filesystem::file_size(older), 100u);
    EXPECT_EQ(readText(file), "\n");
}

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
