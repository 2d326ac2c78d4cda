// The changes of many keys the parents' corner makes: "Start again" forgets a dozen keys, a
// second child moves the first child's keys into a section of their own, a removed child's keys
// go. The game is killed outright at arbitrary moments while it makes one; after every kill the
// settings must hold every key as before or every key as after, never a mix (level 2 closed and
// level 4 open, a child without their levels), and once the change was confirmed, only the
// latter.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <thread>

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SettingsFile.h"
#include "engine/SettingsStore.h"
#include "engine/ThreadPool.h"
#include "flow/Children.h"
#include "flow/Progress.h"
#include "support/ScratchDir.h"

namespace {

using Values = std::map<std::string, int>;

constexpr int kRounds = 60;
constexpr int kMaxDelayMicros = 3000;  // one save with its syncs takes about a millisecond

const Values kChoices = {{"MusicOff", 1}, {"SoundEffectsOff", 1}, {"PersonalisedAds", 1}};

Values oneChild() {
    Values all = kChoices;
    for (const char* key : {"Level2Lock", "Level3Lock", "Level4Lock", "Level5Lock", "RewardLevel2",
                            "RewardLevel3", "RewardLevel4"})
        all[key] = 1;
    return all;
}

// The same child as the first of two, the second playing.
Values twoChildren() {
    Values all = kChoices;
    for (const auto& [key, value] : oneChild())
        if (!kChoices.contains(key)) all["Child1:" + key] = value;
    all.insert({{"Child", 2}, {"ChildAnimal1", 1}, {"ChildAnimal2", 2}, {"ChildNext", 3}});
    return all;
}

struct Change {
    const char* name;
    Values before;
    std::function<void(engine::SettingsStore&, game::Children&)> make;
    Values after;
};

const Change kChanges[] = {
    {"start again", oneChild(),
     [](engine::SettingsStore& s, game::Children&) { game::progress::startAgain(s); }, kChoices},
    {"a second child", oneChild(), [](engine::SettingsStore&, game::Children& k) { k.add(); },
     twoChildren()},
    {"the first child removed", twoChildren(),
     [](engine::SettingsStore&, game::Children& k) { k.remove(1); },
     Values{{"Child", 2},
            {"ChildAnimal2", 2},
            {"ChildNext", 3},
            {"MusicOff", 1},
            {"PersonalisedAds", 1},
            {"SoundEffectsOff", 1}}},
};

void PrintTo(const Change& change, std::ostream* out) {
    *out << change.name;
}

struct OneSaveCrashTest : ::testing::TestWithParam<Change> {};

// Runs in the child: says when it starts, makes the change as the parents' corner does, waits
// for the save as the next frame would, says so, and waits for the kill. It saves as the game
// does, on a thread of its own.
[[noreturn]] void makeChange(const Change& change, const std::filesystem::path& file, int out) {
    engine::ThreadPool workers(1, 1);
    engine::Log log;
    engine::SettingsStore store(file, log, std::chrono::system_clock::now,
                                std::make_unique<engine::BackgroundSettingsFile>(file, workers));
    store.setRules(game::progress::rules());
    game::Children children(store, log);
    if (store.values() != change.before || ::write(out, "g", 1) != 1) _exit(3);
    change.make(store, children);
    store.settle();
    if (::write(out, "d", 1) != 1) _exit(4);
    for (;;) pause();
}

TEST_P(OneSaveCrashTest, KilledAtAnyMomentKeepsEveryKeyAsBeforeOrAsAfter) {
    const Change& change = GetParam();
    engine::Random random(2612);
    int roundsKilledBefore = 0;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        test::ScratchDir dir;
        const auto file = dir / "settings.json";
        {
            std::ofstream out(file);
            out << "{";
            const char* comma = "";
            for (const auto& [key, value] : change.before) {
                out << comma << '"' << key << "\": " << value;
                comma = ", ";
            }
            out << "}";
        }
        int fds[2];
        ASSERT_EQ(pipe(fds), 0) << std::strerror(errno);
        const pid_t child = fork();
        ASSERT_GE(child, 0) << std::strerror(errno);
        if (child == 0) {
            close(fds[0]);
            makeChange(change, file, fds[1]);
        }
        close(fds[1]);
        char said = 0;
        ASSERT_EQ(::read(fds[0], &said, 1), 1);
        ASSERT_EQ(said, 'g');
        std::this_thread::sleep_for(std::chrono::microseconds(random.range(0, kMaxDelayMicros)));
        kill(child, SIGKILL);
        int status = 0;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        const bool confirmed = ::read(fds[0], &said, 1) == 1;
        close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the child ended on its own, status " << status;

        engine::Log log;
        const Values kept = engine::SettingsStore(file, log).values();
        if (kept == change.before && !confirmed) {
            ++roundsKilledBefore;
        } else {
            ASSERT_EQ(kept, change.after) << (confirmed ? "confirmed" : "not confirmed");
        }
    }
    RecordProperty("roundsKilledBeforeTheSaveLanded", roundsKilledBefore);
}

INSTANTIATE_TEST_SUITE_P(Changes, OneSaveCrashTest, ::testing::ValuesIn(kChanges),
                         [](const auto& info) {
                             std::string name;
                             for (const char* c = info.param.name; *c != 0; ++c)
                                 if (*c != ' ') name += *c;
                             return name;
                         });

}  // namespace
