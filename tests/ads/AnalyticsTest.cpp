// The analytics stand-in and the events the game sends through it: readied by a check in the
// background, queueing until collection is on, collected in order into memory and a file.

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>

#include "ads/Analytics.h"
#include "ads/AnalyticsInit.h"
#include "ads/sdk/AnalyticsService.h"
#include "app/GameSetup.h"
#include "engine/Log.h"
#include "flow/GameManager.h"
#include "support/GameRun.h"
#include "support/TestEngine.h"

namespace {

using game::sdk::AnalyticsService;

// The service and a menu that readies it, a loading scene and a level.
void installWithScenes(test::TestEngine& t) {
    // The scenes below name their behaviours by class, so the classes are registered before any
    // scene is built from them.
    app::registerBehaviours(t->registry());
    AnalyticsService::install(*t);
    // The numbers are build indices, which the tests use to pick a scene: 0 starts the check, 3 is
    // passed through on the way to a level, and 4 sends an event when it starts.
    ASSERT_EQ(t.useScenes({{0, "MainMenu",
                            R"({"objects": [{"name": "AnalyticsInit",
                                "behaviours": [{"class": "AnalyticsInit"}]}]})"},
                           {3, "LoadingS", R"({"objects": []})"},
                           {4, "Level1", R"({"objects": [{"name": "Calls",
                                "behaviours": [{"class": "NextSceneCalling"}]}]})"}}),
              "");
}

struct Analytics : ::testing::Test {
    test::TestEngine t;
    void SetUp() override { installWithScenes(t); }
    AnalyticsService& service() { return *AnalyticsService::of(*t); }
    std::vector<std::string> names() {
        std::vector<std::string> out;
        for (const auto& e : service().collected()) out.push_back(e.name);
        return out;
    }
    // Opens the file afresh on every call, so it returns what has been written by then, one event
    // to a line. A file that does not exist yet gives an empty list.
    std::vector<std::string> fileLines() {
        std::ifstream in(t.dir() / AnalyticsService::kFileName);
        std::vector<std::string> out;
        for (std::string l; std::getline(in, l);) out.push_back(l);
        return out;
    }
};

TEST_F(Analytics, EventsWaitForTheCheckThenGoToMemoryAndTheFileInOrder) {
    ASSERT_TRUE(t->scenes().loadNow(*t->scenes().entry(0)));
    game::Analytics::LogLevelStart(*t, "MainMenu");  // before the service is ready
    t.frames(1);
    EXPECT_EQ(service().state(), "checking");
    EXPECT_TRUE(service().collected().empty());
    EXPECT_EQ(service().queued(), 1u);
    t.seconds(AnalyticsService::kCheckSeconds);
    EXPECT_EQ(service().state(), "ready");
    ASSERT_NE(t->findBehaviour<game::AnalyticsInit>("AnalyticsInit")->app, nullptr);
    game::Analytics::LogEvent(*t, "GameExitted", "MainMenu", 1.0f);
    EXPECT_EQ(names(), (std::vector<std::string>{"level_start", "GameExitted"}));
    EXPECT_EQ(fileLines().size(), 1u) << "the file is written in the background, not at once";
    t.frames(1);
    EXPECT_EQ(service().collected()[0].params, (nlohmann::ordered_json{{"level", "MainMenu"}}));
    EXPECT_EQ(service().collected()[1].params["MainMenu"], 1.0);
    const auto lines = fileLines();
    ASSERT_EQ(lines.size(), 2u);
    const auto first = nlohmann::json::parse(lines[0]);
    EXPECT_EQ(first["event"], "level_start");
    EXPECT_EQ(first["params"]["level"], "MainMenu");
}

// Whatever stands in the events file's place, the check answers at its moment without waiting
// (a pipe would hold its worker, and the main thread with it), and says once what it found.
TEST(AnalyticsStorage, AnythingButARegularFileIsRefusedAtOnceAndNamed) {
    struct Case {
        const char* name;
        void (*make)(const std::filesystem::path&);
        const char* kind;
    };
    // An ASSERT inside a lambda returns from that lambda only. If mkfifo fails, the failure is
    // recorded but the loop still runs the rest of the case.
    const Case cases[] = {
        {"a directory", [](const auto& f) { std::filesystem::create_directory(f); }, "a directory"},
        {"a pipe", [](const auto& f) { ASSERT_EQ(mkfifo(f.c_str(), 0600), 0); }, "a pipe"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestEngine t;
        installWithScenes(t);
        const auto file = t.dir() / AnalyticsService::kFileName;
        // The obstacle must be in place before the menu is loaded, because the menu's
        // AnalyticsInit starts the check.
        c.make(file);
        ASSERT_TRUE(t->scenes().loadNow(*t->scenes().entry(0)));
        t.seconds(1.0);
        EXPECT_EQ(AnalyticsService::of(*t)->state(), "unavailable");
        const auto& log = t->log().lines();
        const std::string report =
            "Analytics: " + file.string() + " is " + c.kind + ", not a regular file";
        // Two different lines are expected, once each: this one names the path and what stands
        // there, the next gives the status the check answered with.
        EXPECT_EQ(std::count(log.begin(), log.end(), report), 1);
        EXPECT_EQ(std::count(log.begin(), log.end(),
                             "Could not resolve all analytics dependencies: other"),
                  1);
    }
}

TEST_F(Analytics, AnUnavailableServiceIsLoggedOnceAndKeepsItsEvents) {
    // The events are never appended through a link, whoever runs the game and wherever it points.
    const auto file = t.dir() / AnalyticsService::kFileName;
    std::filesystem::create_symlink(file, file);
    ASSERT_TRUE(t->scenes().loadNow(*t->scenes().entry(0)));
    t.seconds(1.0);
    EXPECT_EQ(service().state(), "unavailable");
    const auto& log = t->log().lines();
    EXPECT_EQ(
        std::count(log.begin(), log.end(), "Could not resolve all analytics dependencies: other"),
        1);
    game::Analytics::LogGamePlay(*t, "Level1");  // the game goes on; nothing is collected
    EXPECT_FALSE(service().collectionEnabled());
    EXPECT_TRUE(service().collected().empty());
    EXPECT_EQ(t->findBehaviour<game::AnalyticsInit>("AnalyticsInit")->app, nullptr);
}

// The check runs in the background: one that throws is an answer of "other", told once, and
// the game goes on with its events in memory.
TEST_F(Analytics, ACheckThatThrowsAnswersOtherAndTheGameGoesOn) {
    service().setStorageCheck([](const std::filesystem::path&) -> game::sdk::StorageCheck {
        throw std::runtime_error("out of memory");
    });
    ASSERT_TRUE(t->scenes().loadNow(*t->scenes().entry(0)));
    EXPECT_NO_THROW(t.seconds(1.0));
    EXPECT_EQ(service().state(), "unavailable");
    const auto& log = t->log().lines();
    EXPECT_EQ(
        std::count(log.begin(), log.end(), "Analytics: the dependency check failed: out of memory"),
        1);
    EXPECT_EQ(
        std::count(log.begin(), log.end(), "Could not resolve all analytics dependencies: other"),
        1);
    game::Analytics::LogGamePlay(*t, "Level1");
    EXPECT_EQ(service().queued(), 1u);
}

TEST_F(Analytics, MemoryKeepsTheNewestEventsAndTheFileKeepsThemAll) {
    service().setCollectionEnabled(true);
    const std::size_t sent = 3 * AnalyticsService::kKeptEvents + 5;
    for (std::size_t i = 0; i < sent; ++i)
        game::Analytics::LogLevelStart(*t, "Level" + std::to_string(i));
    ASSERT_EQ(service().collected().size(), AnalyticsService::kKeptEvents);
    EXPECT_EQ(service().droppedEvents(), sent - AnalyticsService::kKeptEvents);
    EXPECT_EQ(service().collected().back().params["level"], "Level" + std::to_string(sent - 1));
    EXPECT_EQ(service().collected().front().params["level"],
              "Level" + std::to_string(sent - AnalyticsService::kKeptEvents));
    t.frames(1);
    EXPECT_EQ(fileLines().size(), sent);
}

// A game played every day for years keeps at most two capped files of events; across launches
// and at each switch of file, no event is lost, split or told twice.
TEST(AnalyticsFile, StaysWithinItsCapAcrossLaunchesKeepingOneOlderFileOfWholeEvents) {
    test::ScratchDir dir;
    const auto file = dir / AnalyticsService::kFileName;
    const std::uintmax_t cap = 400;  // a handful of events
    int sent = 0;
    for (int launch = 0; launch < 3; ++launch) {
        test::TestEngine t(dir.path());
        AnalyticsService& service = AnalyticsService::install(*t);
        service.setFileCap(cap);
        service.setCollectionEnabled(true);
        for (int i = 0; i < 20; ++i) game::Analytics::LogLevelStart(*t, std::to_string(sent++));
    }
    std::vector<int> kept;
    for (const auto& path : {std::filesystem::path(file.string() + ".1"), file}) {
        SCOPED_TRACE(path.string());
        EXPECT_LE(std::filesystem::file_size(path), cap);
        std::ifstream in(path);
        for (std::string line; std::getline(in, line);)
            kept.push_back(
                std::stoi(nlohmann::json::parse(line)["params"]["level"].get<std::string>()));
    }
    ASSERT_GT(kept.size(), 5u);
    for (std::size_t i = 0; i < kept.size(); ++i)
        EXPECT_EQ(kept[i], sent - static_cast<int>(kept.size() - i)) << "the newest, in order";
}

TEST_F(Analytics, AMenuLeftDuringTheCheckStillSwitchesCollectionOn) {
    ASSERT_TRUE(t->scenes().loadNow(*t->scenes().entry(0)));
    t.frames(1);
    // The check is still running when its menu goes, so its answer must not depend on the object
    // that asked for it.
    t->scenes().load(4);  // the AnalyticsInit object goes with the menu
    t.seconds(0.5);
    EXPECT_TRUE(service().collectionEnabled());
    // This event comes from the NextSceneCalling in Level1. It is collected whether it was sent
    // before the check answered, and so queued, or after.
    EXPECT_EQ(names(), (std::vector<std::string>{"level_end"}));
}

TEST_F(Analytics, EveryStartOfASceneWithNextSceneCallingSendsItsName) {
    service().setCollectionEnabled(true);
    for (int visit = 0; visit < 2; ++visit) {
        // The second pass loads the scene that is already active, which has to count as a new
        // start and send the event again.
        ASSERT_TRUE(t->scenes().loadNow(*t->scenes().entry(4)));
        t.frames(2);
    }
    ASSERT_EQ(names(), (std::vector<std::string>{"level_end", "level_end"}));
    EXPECT_EQ(service().collected()[1].params, (nlohmann::ordered_json{{"level_name", "Level1"}}));
}

// The check runs in the background either way: on a worker thread, or where there are none (a
// page, a headless run) at the end of the frame that asked for it. Without threads its answer
// comes exactly at its due frame, so such runs repeat; with a worker it comes then or, if the
// worker is late, at the first frame after; it says the same either way, and nothing waits.
TEST(AnalyticsCheck, AnswersTheSameWithOrWithoutAWorkerThreadAndExactlyOnTimeWithout) {
    struct Case {
        bool storageBlocked;
        game::sdk::DependencyStatus expected;
    };
    for (const Case c : {Case{false, game::sdk::DependencyStatus::Available},
                         // A directory in the file's place is refused as not a file.
                         Case{true, game::sdk::DependencyStatus::Other}}) {
        SCOPED_TRACE(c.storageBlocked ? "blocked storage" : "free storage");
        for (const bool workerThreads : {false, true}) {
            SCOPED_TRACE(workerThreads ? "a worker thread" : "between frames");
            test::TestEngine t(workerThreads);
            if (c.storageBlocked)
                std::filesystem::create_directory(t.dir() / AnalyticsService::kFileName);
            AnalyticsService& service = AnalyticsService::install(*t);
            t.frames(1);
            std::vector<std::pair<game::sdk::DependencyStatus, engine::Ticks>> answers;
            const engine::Ticks due = t->time().ticks() + engine::toTicks(0.2);
            service.checkAndFixDependencies(
                [&](game::sdk::DependencyStatus s) { answers.emplace_back(s, t->time().ticks()); });
            t.until(0.2);  // a frame before the answer is due
            EXPECT_TRUE(answers.empty());
            for (int i = 0; i < 100000 && answers.empty(); ++i) t.frames(1);
            ASSERT_EQ(answers.size(), 1u);
            EXPECT_EQ(answers[0].first, c.expected);
            if (workerThreads)
                EXPECT_GE(answers[0].second, due);
            else
                EXPECT_EQ(answers[0].second, due);
        }
    }
}

TEST(AnalyticsRun, TheDumpListsTheCollectedEvents) {
    test::ScratchDir dir;
    // The temporary stream closes here, so the replay is complete on disk before the game is
    // started with it.
    std::ofstream(dir / "r.replay") << "wait 1\n";
    const auto r = test::runGame("--scene DragTest --data-dir " + (dir / "d").string() +
                                 " --replay " + (dir / "r.replay").string() + " --dump-state " +
                                 (dir / "dump.json").string());
    ASSERT_EQ(r.status, 0) << r.output;
    const test::Dump dump(dir / "dump.json");
    EXPECT_TRUE(dump.json()["analytics"].is_array());
    // The run ends with the service not readied, and the dump must still carry both the event list
    // and this state.
    EXPECT_EQ(dump.json()["analyticsState"]["state"], "waiting");
}

}  // namespace

namespace {

struct SceneCalls : ::testing::Test {
    test::TestEngine t;
    void SetUp() override {
        app::registerBehaviours(t->registry());
        ASSERT_EQ(t.useScenes({{3, "LoadingS", R"({"objects": [{"name": "loading"}]})"},
                               {4, "Level1", R"({"objects": [{"name": "Calls",
                                    "behaviours": [{"class": "NextSceneCalling"}]}]})"}}),
                  "");
        ASSERT_TRUE(t->scenes().loadNow(*t->scenes().entry(4)));
        t.frames(1);
    }
    engine::Object& calls() { return *t->find("Calls"); }
};

TEST_F(SceneCalls, FromTheSelectionLeavesAtOnceThroughTheLoadingScene) {
    calls().sendMessage("CallingFromSelectionScene", 9);
    EXPECT_EQ(game::GameManager::Instance(*t).sceneNumber, 9);
    t.frames(1);
    EXPECT_EQ(t->scenes().activeIndex(), 3);  // the loading scene
}

TEST_F(SceneCalls, FromAnotherSceneOpensIndex22TwoSecondsLater) {
    calls().sendMessage("CallingFromOtherScene", 6);
    EXPECT_EQ(game::GameManager::Instance(*t).sceneNumber, 6);
    const std::string refused = "scene load failed: no scene with build index 22";
    auto logged = [&] {
        const auto& log = t->log().lines();
        return std::find(log.begin(), log.end(), refused) != log.end();
    };
    t.seconds(1.9);
    EXPECT_FALSE(logged());
    t.seconds(0.2);
    // No scene holds index 22 here: the request is logged and the level stays.
    EXPECT_TRUE(logged());
    EXPECT_EQ(t->scenes().activeIndex(), 4);
}

}  // namespace
