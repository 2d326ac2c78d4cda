// An unlock made while the disk is full stays in memory; it reaches the disk once there is room,
// at the next retry (every few seconds), scene change or quit, without another change. Played on
// a small tmpfs that the test fills up; where none can be mounted, the test says so and skips.

#include <sys/mount.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "support/GameRun.h"
#include "support/ScratchDir.h"
#include "support/TestEngine.h"

namespace {

// A file system of a few kilobytes, mounted for the test and filled on demand.
class SmallDisk {
public:
    explicit SmallDisk(std::filesystem::path at) : path_(std::move(at)) {
        std::filesystem::create_directories(path_);
        if (::mount("tmpfs", path_.c_str(), "tmpfs", 0, "size=64k") == 0) {
            mounted_ = true;
        } else {
            why_ = std::strerror(errno);
        }
    }
    ~SmallDisk() {
        if (mounted_) ::umount2(path_.c_str(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return mounted_; }
    const std::string& why() const { return why_; }
    const std::filesystem::path& path() const { return path_; }

    /// Writes a filler file until no byte more fits.
    void fill() {
        std::ofstream filler(path_ / "filler", std::ios::binary);
        const std::string block(512, 'x');
        while (filler.write(block.data(), static_cast<std::streamsize>(block.size())) &&
               filler.flush()) {
        }
    }
    void makeRoom() { std::filesystem::remove(path_ / "filler"); }

private:
    std::filesystem::path path_;
    bool mounted_ = false;
    std::string why_;
};

long countOf(const std::deque<std::string>& lines, const std::string& part) {
    return std::count_if(lines.begin(), lines.end(),
                         [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

nlohmann::json onDisk(const std::filesystem::path& file) {
    return nlohmann::json::parse(test::slurp(file), nullptr, false);
}

TEST(SettingsOnAFullDisk, AnUnlockReachesTheDiskOnceThereIsRoomWithoutAnotherChange) {
    enum class Then { wait, changeScene, quit };
    const struct {
        const char* name;
        Then then;
    } cases[] = {
        {"a few seconds later", Then::wait},
        {"at the next scene change", Then::changeScene},
        {"at quit", Then::quit},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::ScratchDir dir;
        SmallDisk disk(dir / "disk");
        if (!disk.mounted())
            GTEST_SKIP() << "cannot mount a small tmpfs here (" << disk.why()
                         << "), so the full disk is not played";
        const auto file = disk.path() / "settings.json";
        {
            test::TestEngine t(disk.path());
            ASSERT_EQ(t.useScenes({{0, "A", R"({"objects": []})"}, {1, "B", R"({"objects": []})"}}),
                      "");
            ASSERT_TRUE(t->scenes().loadNow(*t->scenes().entry(0)));
            disk.fill();
            t->settings().setInt("Level2Lock", 1);
            // Retries while the disk stays full say nothing more.
            t.seconds(3.5 * engine::Engine::kSettingsRetrySeconds);
            EXPECT_EQ(countOf(t->log().lines(), "settings: could not save"), 1);
            EXPECT_TRUE(t->settings().unsaved());
            disk.makeRoom();
            t.frames(1);
            EXPECT_TRUE(t->settings().unsaved()) << "no retry before it is due";
            if (c.then == Then::wait) t.seconds(engine::Engine::kSettingsRetrySeconds);
            if (c.then == Then::changeScene) {
                t->scenes().load(1);
                t.frames(1);
                t->settings().settle();  // the save is on disk before the next frame runs
            }
            if (c.then != Then::quit) {
                EXPECT_FALSE(t->settings().unsaved());
                EXPECT_EQ(
                    countOf(t->log().lines(), "settings: saved " + file.string() + " at last"), 1);
                EXPECT_EQ(onDisk(file), (nlohmann::json{{"Level2Lock", 1}}));
            }
        }  // the game quits
        EXPECT_EQ(onDisk(file), (nlohmann::json{{"Level2Lock", 1}}));
    }
}

}  // namespace
