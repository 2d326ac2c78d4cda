// A writer process is killed outright at arbitrary moments while saving settings; after every kill
// the file must still be a clean JSON object holding every write the writer had confirmed. The
// writer saves as the game does, on a thread of its own, and confirms a write where the game
// goes on after it: once the store has settled, as before the next frame.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SettingsFile.h"
#include "engine/SettingsStore.h"
#include "engine/ThreadPool.h"
#include "support/ScratchDir.h"

namespace {

using Values = std::map<std::string, int>;

constexpr int kRounds = 40;
constexpr int kMaxConfirmationsPerRound = 40;
constexpr int kMaxExtraDelayMicros = 3000;

struct Write {
    std::string key;
    int value;
};

// Some keys need escaping, so a torn write would show up as broken JSON rather than pass unseen.
std::string keyFor(std::uint32_t step) {
    const std::string number = std::to_string(step);
    return step % 5 == 0 ? "ключ \"" + number + "\"" : "k" + number;
}

// The writer's fixed script: mostly new keys, and every fourth step rewrites an earlier one.
Write writeAt(std::uint32_t step) {
    if (step % 4 == 3) return {keyFor(step / 4 * 4), -static_cast<int>(step)};
    return {keyFor(step), static_cast<int>(step)};
}

Values stateAfter(std::uint32_t steps) {
    Values values;
    for (std::uint32_t step = 0; step < steps; ++step) {
        auto write = writeAt(step);
        values[write.key] = write.value;
    }
    return values;
}

// Runs in the child: continues the script from `firstStep` and, after each write has returned,
// sends the number of steps done. Exit codes other than death by SIGKILL mean a failure.
[[noreturn]] void runWriter(const std::filesystem::path& file, std::uint32_t firstStep, int out) {
    engine::ThreadPool workers(1, 1);
    engine::Log log;
    engine::SettingsStore store(file, log, std::chrono::system_clock::now,
                                std::make_unique<engine::BackgroundSettingsFile>(file, workers));
    if (!log.lines().empty()) _exit(3);
    for (std::uint32_t step = firstStep; step < firstStep + 1'000'000; ++step) {
        const Write write = writeAt(step);
        store.setInt(write.key, write.value);
        store.settle();
        if (!log.lines().empty()) _exit(4);
        const std::uint32_t done = step + 1;
        if (::write(out, &done, sizeof done) != sizeof done) _exit(5);
    }
    _exit(6);
}

// Collects the writer's confirmations; a pipe may hand over part of a number at a time.
class Confirmations {
public:
    explicit Confirmations(int fd) : fd_(fd) {}
    /// Reads until at least `steps` are confirmed or the writer is gone; returns false at EOF.
    bool readUntil(std::uint32_t steps) {
        while (latest_ < steps) {
            if (!readSome()) return false;
        }
        return true;
    }
    /// Reads what the dead writer managed to send before it died.
    void readToEnd() {
        while (readSome()) {
        }
    }
    std::uint32_t latest() const { return latest_; }

private:
    bool readSome() {
        unsigned char chunk[256];
        const ssize_t got = ::read(fd_, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) return true;
        if (got <= 0) return false;
        pending_.insert(pending_.end(), chunk, chunk + got);
        while (pending_.size() >= sizeof latest_) {
            std::memcpy(&latest_, pending_.data(), sizeof latest_);
            pending_.erase(pending_.begin(), pending_.begin() + sizeof latest_);
        }
        return true;
    }

    int fd_;
    std::uint32_t latest_ = 0;
    std::vector<unsigned char> pending_;
};

TEST(SettingsCrashTest, KilledWriterNeverLosesAConfirmedWriteNorCorruptsTheFile) {
    test::ScratchDir dir;
    const auto file = dir / "settings.json";
    engine::Random random(20261223);
    std::uint32_t stepsOnDisk = 0;
    int roundsWithTheUnconfirmedWriteLanded = 0;

    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0) << std::strerror(errno);
        const pid_t child = fork();
        ASSERT_GE(child, 0) << std::strerror(errno);
        if (child == 0) {
            close(fds[0]);
            runWriter(file, stepsOnDisk, fds[1]);
        }
        close(fds[1]);

        Confirmations confirmations(fds[0]);
        const auto wanted = stepsOnDisk + static_cast<std::uint32_t>(
                                              random.range(1, kMaxConfirmationsPerRound + 1));
        const bool alive = confirmations.readUntil(wanted);
        std::this_thread::sleep_for(
            std::chrono::microseconds(random.range(0, kMaxExtraDelayMicros)));
        kill(child, SIGKILL);
        int status = 0;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        confirmations.readToEnd();
        close(fds[0]);
        ASSERT_TRUE(alive && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer ended on its own, status " << status;

        engine::Log log;
        engine::SettingsStore store(file, log);
        ASSERT_THAT(log.lines(), testing::IsEmpty());
        // Nothing moved aside; a killed writer's temporary file was cleared by the load.
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
            names.push_back(entry.path().filename().string());
        }
        ASSERT_EQ(names, std::vector<std::string>{"settings.json"});

        // The write in flight at the kill may or may not have landed; nothing else is allowed.
        const std::uint32_t confirmed = confirmations.latest();
        if (store.values() == stateAfter(confirmed)) {
            stepsOnDisk = confirmed;
        } else {
            ASSERT_EQ(store.values(), stateAfter(confirmed + 1))
                << "after " << confirmed << " confirmed writes";
            stepsOnDisk = confirmed + 1;
            ++roundsWithTheUnconfirmedWriteLanded;
        }
    }
    RecordProperty("stepsOnDisk", static_cast<int>(stepsOnDisk));
    RecordProperty("roundsWithTheUnconfirmedWriteLanded", roundsWithTheUnconfirmedWriteLanded);
}

// A start that finds a damaged file recovers what it can, keeps the damage aside and writes a clean
// file. Killed at any moment of that, the next start must still find every recovered value: the
// clean file, or the damaged one to recover from again, is always there.
TEST(SettingsCrashTest, KilledRecoveryNeverLeavesTheRecoveredValuesOnlyInMemory) {
    constexpr int kRecoveryRounds = 60;
    constexpr int kMaxDelayMicros = 4000;  // a recovery with its syncs takes about a millisecond
    const std::string damaged = "{\"Level2Lock\": 1, \"Level3Lock\": 1, \"ключ\": 7, \"Lev";
    const Values recovered = {{"Level2Lock", 1}, {"Level3Lock", 1}, {"ключ", 7}};
    engine::Random random(4151);
    int roundsKilledMidway = 0;
    for (int round = 0; round < kRecoveryRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        test::ScratchDir dir;
        const auto file = dir / "settings.json";
        std::ofstream(file, std::ios::binary) << damaged;
        int fds[2];
        ASSERT_EQ(pipe(fds), 0) << std::strerror(errno);
        const pid_t child = fork();
        ASSERT_GE(child, 0) << std::strerror(errno);
        if (child == 0) {
            close(fds[0]);
            const char go = 'g';
            if (::write(fds[1], &go, 1) != 1) _exit(5);
            engine::Log log;
            engine::SettingsStore store(file, log);
            for (;;) pause();  // recovered; wait for the kill
        }
        close(fds[1]);
        char go = 0;
        ASSERT_EQ(::read(fds[0], &go, 1), 1);
        std::this_thread::sleep_for(std::chrono::microseconds(random.range(0, kMaxDelayMicros)));
        kill(child, SIGKILL);
        int status = 0;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        close(fds[0]);

        engine::Log log;
        engine::SettingsStore store(file, log);
        ASSERT_EQ(store.values(), recovered);
        if (!log.lines().empty()) ++roundsKilledMidway;  // it had to recover again
    }
    RecordProperty("roundsKilledBeforeTheCleanFileLanded", roundsKilledMidway);
}

}  // namespace
