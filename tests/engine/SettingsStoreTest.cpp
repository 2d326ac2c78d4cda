/*
 * Opens SettingsStore on real files in scratch directories and checks what ends up in memory, on
 * disk and in the log. Most tests put bytes in place, open a store, change keys, then read the
 * result back with parseFile or readBytes, which go round the store, or with a second store on the
 * same path. Two tests hand the store a medium of their own: CountedFile counts the saves,
 * SharedCopy lets two stores meet in one record in memory. Tests that look for a file moved aside
 * pass fixedTime as the clock, so its new name is known beforehand.
 */
#include "engine/SettingsStore.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/SettingsFile.h"
#include "engine/SettingsRecord.h"
#include "support/FileSizeLimit.h"
#include "support/ScratchDir.h"

namespace {

using engine::Log;
using engine::SettingsStore;
using testing::HasSubstr;
using testing::IsEmpty;
using Values = std::map<std::string, int>;

// Binary mode keeps the comparison byte for byte. A file that cannot be opened gives an empty
// string, so a match with non-empty text also proves that the file exists.
std::string readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The temporary stream closes at the end of the statement, so the bytes are in the file before a
// store opens it. An existing file is replaced; a missing directory is not created.
void writeBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// What the file says, read independently of the store.
Values parseFile(const std::filesystem::path& path) {
    // Text that is not JSON makes parse throw, which fails the test. That includes the empty text
    // of a missing file, so a call that returns also shows the file is there.
    const auto json = nlohmann::json::parse(readBytes(path));
    EXPECT_TRUE(json.is_object()) << path;
    return json.get<Values>();
}

std::vector<std::string> namesIn(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        names.push_back(entry.path().filename().string());
    }
    // A directory is listed in no particular order; sorting lets the callers compare with a fixed
    // list.
    std::sort(names.begin(), names.end());
    return names;
}

// 2026-12-23 04:15:30 UTC
std::chrono::system_clock::time_point fixedTime() {
    using namespace std::chrono;
    // sys_days starts at midnight UTC, so the moment is the same in whatever time zone the tests
    // run.
    return sys_days{year{2026} / December / 23} + hours{4} + minutes{15} + seconds{30};
}

// The name a damaged settings.json is expected to get from a store whose clock is fixedTime: the
// digits are that moment, day first, then the time. A store with the real clock picks another
// name.
constexpr const char* kAsideName = "settings.json.corrupt-20261223-041530";

using test::FileSizeLimit;

TEST(SettingsStoreTest, ValuesSurviveAcrossInstancesWithAwkwardKeys) {
    test::ScratchDir dir;
    const auto file = dir / "settings.json";
    const Values written = {
        {"Level2Lock", 1},
        {"", 7},
        {"quote\"d", -3},
        {"back\\slash", INT_MAX},
        {"line\nbreak", INT_MIN},
        {"ключ 🍽", 42},
        {"zero", 0},
    };
    Log log;
    {
        // The inner scope ends this store before the next one opens, so the values can come back
        // only through the file.
        SettingsStore store(file, log);
        for (const auto& [key, value] : written) store.setInt(key, value);
    }
    SettingsStore reopened(file, log);
    EXPECT_EQ(reopened.values(), written);
    EXPECT_EQ(parseFile(file), written);

    reopened.deleteKey("zero");
    reopened.setInt("Level2Lock", 2);
    Values expected = written;
    expected.erase("zero");
    expected["Level2Lock"] = 2;
    // The store that made these changes is still open, so the new one sees them only if each
    // change is written at once and not when the store is destroyed.
    EXPECT_EQ(SettingsStore(file, log).values(), expected);

    // Deleting everything leaves a file that holds an empty object, not a missing file, which
    // parseFile would reject.
    reopened.deleteAll();
    EXPECT_TRUE(SettingsStore(file, log).values().empty());
    EXPECT_TRUE(parseFile(file).empty());
    EXPECT_THAT(log.lines(), IsEmpty());
}

// The file, counting the saves that reach it.
class CountedFile : public engine::SettingsFile {
public:
    // The store takes ownership of its medium, so the count lives outside, where the test can read
    // it. The counter must outlive the store.
    CountedFile(std::filesystem::path file, int& saves)
        : SettingsFile(std::move(file)), saves_(saves) {}
    // Counts before handing on, so a save is counted whether or not its bytes reach the disk.
    void write(const engine::SettingsRecord& record, Done done) override {
        ++saves_;
        SettingsFile::write(record, std::move(done));
    }

private:
    int& saves_;
};

// A change of many keys is one save, so a crash keeps all of it or none; a change that changes
// nothing saves nothing. Forgetting the progress leaves the keys the rules call choices.
TEST(SettingsStoreTest, AChangeOfManyKeysIsOneSave) {
    test::ScratchDir dir;
    const auto file = dir / "settings.json";
    int saves = 0;
    Log log;
    // The medium follows the clock in the argument list, so the real clock is spelled out here.
    // Store and medium are given the same path.
    SettingsStore store(file, log, std::chrono::system_clock::now,
                        std::make_unique<CountedFile>(file, saves));
    store.setRules({.progress = [](std::string_view key) { return key != "MusicOff"; }});
    const struct {
        const char* what;
        std::function<void(engine::SettingsChange&)> edit;
        int saves;
        Values after;
    } steps[] = {
        {"four sets and a choice",
         [](auto& c) {
             for (const char* key : {"L2", "L3", "L4", "L5", "MusicOff"}) c.set(key, 1);
         },
         1,
         {{"L2", 1}, {"L3", 1}, {"L4", 1}, {"L5", 1}, {"MusicOff", 1}}},
        {"the same values again",
         [](auto& c) { c.set("L2", 1), c.set("MusicOff", 1); },
         0,
         {{"L2", 1}, {"L3", 1}, {"L4", 1}, {"L5", 1}, {"MusicOff", 1}}},
        {"a removal of nothing",
         [](auto& c) { c.remove("L9"); },
         0,
         {{"L2", 1}, {"L3", 1}, {"L4", 1}, {"L5", 1}, {"MusicOff", 1}}},
        {"forgetting the progress",
         [](auto& c) { c.forget(engine::SettingsScope::progress()); },
         1,
         {{"MusicOff", 1}}},
        {"a value set after a removal in the same change",
         [](auto& c) { c.remove("MusicOff"), c.set("L2", 2), c.remove("L2"), c.set("L2", 3); },
         1,
         {{"L2", 3}}},
    };
    // The steps build on one another: each starts from the values the previous one left, so their
    // order matters. The last starts from MusicOff alone, removes it, and sets L2 to 2, to nothing
    // and to 3; one save carries just the outcome, L2 = 3.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        const int before = saves;
        store.change(step.edit);
        EXPECT_EQ(saves - before, step.saves);
        EXPECT_EQ(store.values(), step.after);
        EXPECT_EQ(parseFile(file), step.after);
    }
    EXPECT_THAT(log.lines(), IsEmpty());
}

// One place two copies write to, as two tabs write to the page's storage: each write merges with
// what is kept there, and the other copy hears what it holds now.
struct SharedPlace {
    // The stores opened on this place get the same rules. With different ones, the place and a
    // store could merge the same two records to different results.
    engine::SettingsRules rules{.progress = [](std::string_view key) { return key != "MusicOff"; }};
    // Empty until the first write, which is how read tells a new place from one that holds an
    // empty record.
    std::optional<engine::SettingsRecord> kept;
    // Callbacks are added and not taken out again, so whatever they refer to has to live as long
    // as any copy still writes.
    std::vector<std::function<void(std::string)>> listeners;
};

class SharedCopy final : public engine::SettingsMedium {
public:
    explicit SharedCopy(SharedPlace& place) : place_(place) {}
    std::string where() const override { return "the shared place"; }
    // Hands out the full record, with the moments and resets, and not just the values; without
    // them a later merge could not tell old progress from new.
    Read read() override {
        if (!place_.kept) return {};
        return {Read::Status::ok, engine::recordText(*place_.kept), {}};
    }
    // There is no file to move here, so it reports success and does nothing.
    bool keepAside(const std::string*, const std::string&, std::string&) override { return true; }
    void listen(std::function<void(std::string)> heard) override {
        place_.listeners.push_back(std::move(heard));
    }
    void write(const engine::SettingsRecord& record, Done done) override {
        // The first record is kept as it is; later ones are merged in, so a writer that has not
        // heard of the other copy's keys does not wipe them out.
        place_.kept =
            place_.kept ? engine::mergeSettings(*place_.kept, record, place_.rules) : record;
        const std::string text = engine::recordText(*place_.kept);
        // The writer is told what the place holds after the merge, which can be more than it
        // wrote. Everything happens within this call, so when setInt returns the other copy has
        // already been told.
        done({{}, text});
        for (auto& heard : place_.listeners) heard(text);  // the writer hears it too: harmless
    }

private:
    SharedPlace& place_;
};

// Two copies opened on the same place: what one saves reaches the other at its next scene (not
// in the middle of one), levels opened in either stay open, and "Start again" in one forgets
// the other's older progress but not what it opens afterwards.
TEST(SettingsStoreTest, TwoCopiesOfOnePlaceTakeUpEachOthersChangesAtTheirNextScene) {
    SharedPlace place;
    Log log;
    // One clock for both, a millisecond a reading: the changes are ordered as they are made.
    auto ticks = std::make_shared<long long>(0);
    // The counter sits behind a shared pointer because the clock is copied into both stores and
    // must advance for both. With a counter each, two changes could carry the same moment, and the
    // merge could not tell which came last.
    const SettingsStore::Clock clock = [ticks] {
        return fixedTime() + std::chrono::milliseconds(++*ticks);
    };
    auto open = [&] {
        auto store = std::make_unique<SettingsStore>("unused/settings.json", log, clock,
                                                     std::make_unique<SharedCopy>(place));
        store->setRules(place.rules);
        return store;
    };
    auto a = open();
    auto b = open();
    // Each of these saves is merged into the place at once: after the third it holds all three
    // keys, while the stores still show their own view.
    a->setInt("Level2Lock", 1);
    b->setInt("Level3Lock", 1);
    b->setInt("MusicOff", 1);
    EXPECT_EQ(a->values(), (Values{{"Level2Lock", 1}})) << "not before the next scene";
    a->takeUpHeard();
    b->takeUpHeard();
    const Values both = {{"Level2Lock", 1}, {"Level3Lock", 1}, {"MusicOff", 1}};
    EXPECT_EQ(a->values(), both);
    EXPECT_EQ(b->values(), both);

    // The reset is newer than both level keys, so the place drops Level2Lock and Level3Lock and
    // keeps MusicOff, which the rules call a choice.
    a->change([](engine::SettingsChange& c) { c.forget(engine::SettingsScope::progress()); });
    // This save may still carry the old level keys. The merge drops them because the place
    // remembers the reset, and keeps Level4Lock because its moment is later.
    b->setInt("Level4Lock", 1);  // after the reset, in the copy that has not heard of it yet
    a->takeUpHeard();
    b->takeUpHeard();
    const Values after = {{"Level4Lock", 1}, {"MusicOff", 1}};
    EXPECT_EQ(a->values(), after);
    EXPECT_EQ(b->values(), after);
    EXPECT_EQ(place.kept->values, after);
    EXPECT_THAT(log.lines(), IsEmpty());
}

TEST(SettingsStoreTest, AbsentKeyReadsZeroButAStoredZeroIsPresent) {
    test::ScratchDir dir;
    Log log;
    SettingsStore store(dir / "settings.json", log);
    EXPECT_EQ(store.getInt("missing"), 0);
    EXPECT_FALSE(store.hasKey("missing"));
    EXPECT_FALSE(std::filesystem::exists(dir / "settings.json"));  // reading writes nothing

    store.setInt("stored", 0);
    EXPECT_TRUE(store.hasKey("stored"));
    // The value goes to 5 first, so that the 0 read after the removal cannot be the stored 0 from
    // before.
    store.setInt("stored", 5);
    store.deleteKey("stored");
    EXPECT_FALSE(store.hasKey("stored"));
    EXPECT_EQ(store.getInt("stored"), 0);
}

TEST(SettingsStoreTest, CreatesItsDirectory) {
    test::ScratchDir dir;
    const auto file = dir / "data" / "user" / "settings.json";
    Log log;
    // Two levels of folders are missing, data and user. The store is a temporary, gone by the end
    // of this statement.
    SettingsStore(file, log).setInt("a", 1);
    EXPECT_EQ(parseFile(file), (Values{{"a", 1}}));
    EXPECT_TRUE(log.lines().empty());
}

TEST(SettingsStoreTest, DamagedFileIsMovedAsideAndWhatCanBeReadIsKept) {
    struct Case {
        const char* name;
        std::string contents;
        Values kept;
        std::string namedKey;  // the key the log line must name, if the damage is in one entry
    };
    // The rows cover two kinds of damage. Some text does not parse, and the pairs are picked out
    // of it one by one; other text parses but holds entries that are no int. In the first row "c"
    // is dropped although 33 can be read: the text ends there, so nothing shows that the number
    // was complete. A number beyond a double, 1e400, fails the parser itself and so belongs to the
    // first kind.
    const Case cases[] = {
        {"truncated mid-write",
         "{\n  \"a\": 1,\n  \"b\": -22,\n  \"c\": 33",
         {{"a", 1}, {"b", -22}},
         ""},
        {"truncated inside a key", "{\"a\": 5, \"lo", {{"a", 5}}, ""},
        {"broken text with escaped keys and unusable numbers",
         "{\"qu\\\"ote\": 5, \"\\u00e9t\\u00e9\": 6, \"f\": 1.5, \"h\": 99999999999999999999, "
         "\"s\": "
         "\"7\",",
         {{"qu\"ote", 5}, {"été", 6}},
         ""},
        {"garbage", "\x01\xfe not json ]]", {}, ""},
        {"array", "[1, 2, 3]", {}, "(it is an array)"},
        {"string value", "{\"a\": 1, \"name\": \"x\"}", {{"a", 1}}, "\"name\""},
        {"float value", "{\"a\": 1.5, \"b\": 2}", {{"b", 2}}, "\"a\""},
        {"huge number", "{\"big\": 3000000000, \"ok\": 4}", {{"ok", 4}}, "\"big\""},
        {"below int range",
         "{\"low\": -2147483649, \"min\": -2147483648}",
         {{"min", INT_MIN}},
         "\"low\""},
        {"nested, null and boolean values",
         "{\"o\": {\"a\": 1}, \"n\": null, \"t\": true, \"k\": 9}",
         {{"k", 9}},
         "\"o\""},
        {"empty file", "", {}, ""},
        {"number beyond a double", "{\"level1\": 1e400, \"ok\": 3}", {{"ok", 3}}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::ScratchDir dir;
        const auto file = dir / "settings.json";
        writeBytes(file, c.contents);
        Log log;
        SettingsStore store(file, log, fixedTime);

        EXPECT_EQ(store.values(), c.kept);
        EXPECT_EQ(readBytes(dir / kAsideName), c.contents);
        // One line for the whole file, even where several entries are unusable.
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_THAT(log.lines()[0], HasSubstr(file.string()));
        EXPECT_THAT(log.lines()[0], HasSubstr((dir / kAsideName).string()));
        if (!c.namedKey.empty()) {
            EXPECT_THAT(log.lines()[0], HasSubstr(c.namedKey));
        }

        // The recovered values were written back, so the next start is clean.
        EXPECT_EQ(parseFile(file), c.kept);
        // A fresh log, so that the line about the damage does not count against the second start.
        Log nextLog;
        EXPECT_EQ(SettingsStore(file, nextLog, fixedTime).values(), c.kept);
        EXPECT_TRUE(nextLog.lines().empty());
        // No second file was set aside and no temporary is left. For the empty file this is also
        // the check that it was moved, since readBytes gives the same for an empty file and a
        // missing one.
        EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"settings.json", kAsideName}));
    }
}

TEST(SettingsStoreTest, SomethingOtherThanAFileInItsPlaceIsSetAsideWithoutWaitingOnIt) {
    struct Case {
        const char* what;
        // The makers capture nothing, so a function pointer is enough. An ASSERT that fails inside
        // one leaves the maker, not the test.
        void (*make)(const std::filesystem::path&);
        std::filesystem::file_type type;
    };
    const Case cases[] = {
        {"a directory", [](const auto& f) { std::filesystem::create_directories(f / "inside"); },
         std::filesystem::file_type::directory},
        {"a pipe", [](const auto& f) { ASSERT_EQ(mkfifo(f.c_str(), 0600), 0); },
         std::filesystem::file_type::fifo},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::ScratchDir dir;
        const auto file = dir / "settings.json";
        c.make(file);
        // If the store does hang, the signal ends the whole test program after 20 seconds; the
        // alarm(0) below calls it off so that it cannot hit a later test.
        alarm(20);  // opening a pipe for reading would wait for a writer forever
        Log log;
        SettingsStore store(file, log, fixedTime);
        alarm(0);
        EXPECT_TRUE(store.values().empty());
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_THAT(log.lines()[0], HasSubstr(file.string()));
        EXPECT_THAT(log.lines()[0], HasSubstr((dir / kAsideName).string()));
        // The type is read without opening the entry, and shows that the directory or pipe itself
        // was moved, not replaced by a file of that name.
        EXPECT_EQ(std::filesystem::symlink_status(dir / kAsideName).type(), c.type);
        EXPECT_EQ(parseFile(file), Values{});
        store.setInt("a", 1);
        EXPECT_EQ(parseFile(file), (Values{{"a", 1}}));
    }
}

// A file past the size bound is set aside unread, like a damaged one (it is no settings file the
// game wrote, and reading it whole would cost seconds and gigabytes); one of the bound itself is
// still read.
TEST(SettingsStoreTest, AFileLargerThanTheBoundIsSetAsideUnread) {
    const std::string value = R"({"Level2Lock": 1})";
    const struct {
        const char* what;
        std::uintmax_t size;
        bool read;
    } cases[] = {
        {"at the bound", SettingsStore::kMaxFileBytes, true},
        {"a byte past it", SettingsStore::kMaxFileBytes + 1, false},
        {"two gigabytes", std::uintmax_t{2} << 30, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::ScratchDir dir;
        const auto file = dir / "settings.json";
        // The value and spaces: valid settings up to a little past the bound; the largest file
        // goes on as a hole, which would have to be read to be found out.
        const std::uintmax_t written = std::min(c.size, SettingsStore::kMaxFileBytes + 1);
        // JSON allows spaces after the object, so even the file one byte too long would parse. Its
        // size is then the one reason left to refuse it.
        writeBytes(file, value + std::string(written - value.size(), ' '));
        // Changes nothing in the first two rows, which already have their size. The third grows
        // from the bound plus one byte to 2147483648 bytes.
        std::filesystem::resize_file(file, c.size);
        Log log;
        SettingsStore store(file, log, fixedTime);
        if (c.read) {
            EXPECT_EQ(store.values(), (Values{{"Level2Lock", 1}}));
            EXPECT_THAT(log.lines(), IsEmpty());
            continue;
        }
        EXPECT_TRUE(store.values().empty());
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_THAT(log.lines()[0], HasSubstr(file.string() + " is too large"));
        EXPECT_THAT(log.lines()[0], HasSubstr((dir / kAsideName).string()));
        EXPECT_EQ(std::filesystem::file_size(dir / kAsideName), c.size) << "kept whole";
        EXPECT_EQ(parseFile(file), Values{});
    }
}

// Saving the recovered values fails (a full disk): the damaged file must still be there to
// recover from, since it is the only place on disk that holds those values.
TEST(SettingsStoreTest, RecoveryThatCannotSaveLeavesTheDamagedFileInPlace) {
    test::ScratchDir dir;
    const auto file = dir / "settings.json";
    const std::string damaged = "{\"Level2Lock\": 1, \"Level3Lock\": 1, \"Lev";
    writeBytes(file, damaged);
    {
        // With a limit of 0 not a byte can be written. The damaged text is nevertheless found
        // under both names below, so the name aside cannot come from copying the bytes.
        FileSizeLimit full(0);
        Log log;
        SettingsStore store(file, log, fixedTime);
        EXPECT_EQ(store.values(), (Values{{"Level2Lock", 1}, {"Level3Lock", 1}}));
    }
    EXPECT_EQ(readBytes(file), damaged);
    EXPECT_EQ(readBytes(dir / kAsideName), damaged);
    // The limit ended with the scope above, so this start can finish the recovery. It runs on the
    // real clock, so the test does not ask for the name it sets the file aside under.
    Log log;
    EXPECT_EQ(SettingsStore(file, log).values(), (Values{{"Level2Lock", 1}, {"Level3Lock", 1}}));
    EXPECT_EQ(parseFile(file), (Values{{"Level2Lock", 1}, {"Level3Lock", 1}}));
}

TEST(SettingsStoreTest, AsideNameTakenGetsASuffixAndNothingIsOverwritten) {
    test::ScratchDir dir;
    const auto file = dir / "settings.json";
    // Takes the plain name first. Both stores below read the same moment from the clock, so the
    // first has to go on to -2 and the second, finding that taken too, to -3.
    writeBytes(dir / kAsideName, "from before");
    for (const char* damage : {"first damage", "second damage"}) {
        writeBytes(file, damage);
        Log log;
        SettingsStore store(file, log, fixedTime);
    }
    EXPECT_EQ(readBytes(dir / kAsideName), "from before");
    EXPECT_EQ(readBytes(dir / (std::string(kAsideName) + "-2")), "first damage");
    EXPECT_EQ(readBytes(dir / (std::string(kAsideName) + "-3")), "second damage");
}

TEST(SettingsStoreTest, TemporaryFilesOfAKilledWriterAreNeverReadAndAreRemoved) {
    // The unrelated names come close to the pattern: one shares the start but is a file set aside,
    // one has .tmp after a different file name. A looser match in the cleaning up would delete
    // them.
    const std::string stale = "settings.json.tmp-4242-0";
    const std::vector<std::string> unrelated = {"other.json", "settings.json.corrupt-1",
                                                "settings.jsonx.tmp-1"};
    // Without a settings file the leftover is the only candidate, and the store must still start
    // empty. Its 999 and its extra key b would show up in the values if it were read.
    for (const bool withSettings : {true, false}) {
        SCOPED_TRACE(withSettings ? "beside a good file" : "alone");
        test::ScratchDir dir;
        const auto file = dir / "settings.json";
        if (withSettings) writeBytes(file, "{\"a\": 1}");
        writeBytes(dir / stale, "{\"a\": 999, \"b\": 2}");
        for (const auto& name : unrelated) writeBytes(dir / name, "keep me");

        Log log;
        SettingsStore store(file, log);
        EXPECT_EQ(store.values(), (withSettings ? Values{{"a", 1}} : Values{}));
        EXPECT_TRUE(log.lines().empty());
        EXPECT_FALSE(std::filesystem::exists(dir / stale));
        for (const auto& name : unrelated) EXPECT_EQ(readBytes(dir / name), "keep me") << name;
    }
}

TEST(SettingsStoreTest, KeyThatIsNotUtf8IsRefusedAndTheStoreCarriesOn) {
    test::ScratchDir dir;
    const auto file = dir / "settings.json";
    Log log;
    SettingsStore store(file, log);
    // The bytes ff and fe occur nowhere in UTF-8, and JSON text has to be UTF-8. The key is turned
    // away before it enters the values, so it cannot spoil the save of the good key further down.
    store.setInt("bad\xff\xfe", 1);
    EXPECT_FALSE(store.hasKey("bad\xff\xfe"));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_THAT(log.lines()[0], HasSubstr("UTF-8"));
    EXPECT_THAT(log.lines()[0], HasSubstr(file.string()));

    store.setInt("good", 2);
    EXPECT_EQ(parseFile(file), (Values{{"good", 2}}));
}

TEST(SettingsStoreTest, SaveThatCannotCreateTheDirectoryKeepsTheValueInMemory) {
    test::ScratchDir dir;
    writeBytes(dir / "blocker", "a file where the folder should be");
    const auto file = dir / "blocker" / "settings.json";
    Log log;
    SettingsStore store(file, log);
    // Opening alone already logs a line, because a file stands where the folder should be. The
    // save below adds the second, with the system's own reason.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_THAT(log.lines()[0], HasSubstr((dir / "blocker").string()));

    store.setInt("a", 1);
    EXPECT_EQ(store.getInt("a"), 1);
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_THAT(log.lines()[1], HasSubstr(file.string()));
    EXPECT_THAT(log.lines()[1], HasSubstr(std::strerror(ENOTDIR)));
}

TEST(SettingsStoreTest, FailedWriteLeavesTheOldFileAndIsRetriedOnTheNextWrite) {
    test::ScratchDir dir;
    const auto file = dir / "settings.json";
    Log log;
    SettingsStore store(file, log);
    store.setInt("old", 1);
    const std::string before = readBytes(file);
    const std::string longKey(200, 'k');
    {
        // Leaves room for the old text and 8 bytes more, while the new key alone needs 200. The
        // failure comes from the growth and not from writing as such.
        FileSizeLimit full(before.size() + 8);
        store.setInt(longKey, 5);
    }
    EXPECT_EQ(store.getInt(longKey), 5);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_THAT(log.lines()[0], HasSubstr(file.string()));
    EXPECT_THAT(log.lines()[0], HasSubstr(std::strerror(EFBIG)));
    EXPECT_EQ(readBytes(file), before);
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"settings.json"});  // no temp left

    // The same value again: the disk is behind, so this must save rather than be skipped, and
    // the log says the values are on disk at last.
    store.setInt(longKey, 5);
    EXPECT_EQ(parseFile(file), (Values{{"old", 1}, {longKey, 5}}));
    ASSERT_EQ(log.lines().size(), 2u);
    // The two values are the old key and the long one; the earlier failure has left its own line
    // before this.
    EXPECT_EQ(log.lines()[1], "settings: saved " + file.string() + " at last (2 values)");
}

TEST(SettingsStoreTest, ReadOnlyDirectoryKeepsTheOldFile) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only directories";
    test::ScratchDir dir;
    const auto file = dir / "settings.json";
    Log log;
    SettingsStore store(file, log);
    store.setInt("old", 1);
    const std::string before = readBytes(file);
    // The directory loses its write permission, but the file in it keeps its own. That the save
    // still fails shows it needs to create an entry in the directory and does not write into the
    // old file.
    ASSERT_EQ(chmod(dir.path().c_str(), 0555), 0);
    store.setInt("new", 2);
    // Restored before anything is checked, so that the scratch directory can be removed even when
    // an expectation fails.
    ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);

    EXPECT_EQ(store.getInt("new"), 2);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_THAT(log.lines()[0], HasSubstr(file.string()));
    EXPECT_THAT(log.lines()[0], HasSubstr(std::strerror(EACCES)));
    EXPECT_EQ(readBytes(file), before);
}

}  // namespace
