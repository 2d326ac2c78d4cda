// The parents' corner on the real menu: behind the gate; its switches kept in the settings and
// found again by the next launch (an older settings file without them reads as before); what the
// switches change is only what is heard; "Start again" needs its second step and forgets the
// child's progress but not the grown-ups' choices; "Open every level"; the back key and the
// privacy text.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "ads/VornAdHandler.h"
#include "ads/sdk/AdNetworks.h"
#include "ads/sdk/AnalyticsService.h"
#include "ads/sdk/SecondaryNetwork.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/PlatformServices.h"
#include "engine/SceneManager.h"
#include "engine/SettingsStore.h"
#include "engine/text/Texts.h"
#include "kit/Sound.h"
#include "support/GameRun.h"
#include "support/GameScene.h"
#include "support/GrownUp.h"
#include "support/ScratchDir.h"

namespace {

// What the mixer is asked to play, by clip, with the loudness it is asked for.
struct Heard final : engine::AudioOutput {
    // Holds the newest loudness asked for under each clip name. A second play of the same clip
    // overwrites the first, and stop() and setPaused() leave the map alone, so an entry shows that
    // the clip was asked for at some time, not that it still sounds.
    std::map<std::string, float> volume;
    void play(std::uint64_t, const std::string& clip, bool, float v) override { volume[clip] = v; }
    void stop(std::uint64_t) override {}
    void setPaused(bool) override {}
};

struct Corner : ::testing::Test {
    // The platform and the mixer stand before the scene because members are destroyed in reverse
    // order: the game that was handed references to them goes first.
    engine::NullPlatformServices platform;
    Heard heard;
    test::GameScene s{0};
    // Goes from the uncovered menu through the gate to the corner. It can be called again once the
    // corner is closed, and its first check then also proves that the corner did close. A failed
    // ASSERT here leaves only this helper, so the calling test runs on after it.
    void open() {
        s.t.seconds(0.5);
        s.tap("ParentsButton");
        ASSERT_EQ(s.t->find("CornerMusic"), nullptr) << "a grown-up first";
        test::passGate(s);
        ASSERT_NE(s.t->find("CornerMusic"), nullptr);
    }
    // Fills the placeholders of the English source text and does not translate it. That is why the
    // label still begins with "Language: " after Japanese is chosen, and only the filled-in name
    // changes. The object must carry a text.
    std::string label(const std::string& name) {
        const engine::UiText& t = *s.object(name).text;
        return engine::Texts::format(t.text, t.args);
    }
    int key(const std::string& k) { return s.t->settings().getInt(k); }
    bool interactable(const std::string& name) { return s.object(name).button->interactable; }
};

TEST_F(Corner, EachSwitchTurnsAndIsKeptInTheSettings) {
    open();
    EXPECT_EQ(label("CornerMusic"), "Music: on");
    EXPECT_EQ(label("CornerSounds"), "Sound effects: on");
    EXPECT_EQ(label("CornerNotes"), "Play notes: on") << "kept unless a parent says no";
    EXPECT_EQ(s.t->find("CornerAds"), nullptr) << "no personalised ads to switch on";
    // The keys are stored the other way round from the labels: 1 means switched off. For
    // CornerMusic the first tap must give "Music: off" with MusicOff at 1, the second "Music: on"
    // with MusicOff at 0. The startsOn column picks which label is expected first.
    const struct {
        const char* button;
        const char* key;
        const char* on;
        const char* off;
        bool startsOn;
    } switches[] = {
        {"CornerMusic", "MusicOff", "Music: on", "Music: off", true},
        {"CornerSounds", "SoundEffectsOff", "Sound effects: on", "Sound effects: off", true},
        {"CornerNotes", "PlayNotesOff", "Play notes: on", "Play notes: off", true},
    };
    for (const auto& w : switches) {
        SCOPED_TRACE(w.button);
        s.tap(w.button);
        EXPECT_EQ(label(w.button), w.startsOn ? w.off : w.on);
        EXPECT_EQ(key(w.key), 1);
        s.tap(w.button);
        EXPECT_EQ(label(w.button), w.startsOn ? w.on : w.off);
        EXPECT_EQ(key(w.key), 0);
    }
}

TEST_F(Corner, TheSwitchesChangeWhatIsHeardNotWhatPlays) {
    // Switched off before the recording mixer is attached, so that the first loudness it hears for
    // the music already has the switch applied.
    s.t->settings().setInt("MusicOff", 1);
    s.t->setPlatform(platform, heard);
    s.t.frames(1);
    EXPECT_TRUE(s.object("BgS").audio->isPlaying()) << "the game sees its music as ever";
    // at() throws for a clip the mixer was never asked to play, so a 0 here means played silently,
    // not left out.
    EXPECT_EQ(heard.volume.at("BgS"), 0.0f);
    // The object and its clip share one name, so the name given to sound::play is also the one to
    // look up in the recorded loudness.
    engine::Object& click = s.t->world().create("click");
    click.addAudio().clip = "click";
    game::sound::play(*s.t, "click");
    // Music is still off at this point: full loudness shows that the music switch leaves the sound
    // effects alone.
    EXPECT_EQ(heard.volume.at("click"), 1.0f);
    open();
    s.tap("CornerMusic");  // on again: heard at once, at the scene's loudness
    EXPECT_EQ(heard.volume.at("BgS"), s.object("BgS").audio->volume);
    s.tap("CornerSounds");
    game::sound::play(*s.t, "click");
    EXPECT_EQ(heard.volume.at("click"), 0.0f);
    EXPECT_TRUE(click.audio->isPlaying());
}

TEST_F(Corner, TheLanguageChosenOverridesTheDevicesAndIsKept) {
    s.t->texts().setDeviceLanguage(*engine::findLanguage("fr"));
    // Applied before the corner opens, while no language has been chosen in the settings, so the
    // label starts out with the device's language.
    s.t->texts().update(s.t->settings(), s.t->log());
    open();
    EXPECT_EQ(label("CornerLanguage"), "Language: Français") << "the device's at first";
    s.tap("CornerLanguage");
    EXPECT_EQ(s.object("Language0").image->sprite, "pillGreen") << "the device's is the choice";
    s.tap("Language16");
    EXPECT_EQ(s.t->find("LanguageList"), nullptr) << "closed by the choice";
    EXPECT_EQ(s.t->texts().language().code, "ja");
    // The number in the button's name is the value kept: Language16 stores 16, and Language0
    // stores 0, which hands the choice back to the device.
    EXPECT_EQ(key("Language"), 16);
    EXPECT_EQ(label("CornerLanguage"), "Language: 日本語");

    s.tap("CornerLanguage");
    EXPECT_EQ(s.object("Language16").image->sprite, "pillGreen");
    s.t->app().pressBackKey();
    s.t.frames(2);
    EXPECT_EQ(s.t->find("LanguageList"), nullptr) << "the back key closes the list";
    EXPECT_NE(s.t->find("CornerMusic"), nullptr) << "and only the list";
    s.tap("CornerLanguage");
    s.tap("Language0");
    EXPECT_EQ(s.t->texts().language().code, "fr") << "back to the device's";
    EXPECT_EQ(key("Language"), 0);
}

TEST_F(Corner, ALanguageWhoseCatalogueComesLaterIsNamedOnceItIsSpoken) {
    test::ScratchDir locale;
    std::vector<std::string> asked;
    // An empty folder, so no catalogue can be found there, and a fetch that only notes the file
    // name. The test itself decides when the catalogue arrives.
    s.t->texts().setFolder(locale.path());
    s.t->texts().setFetch([&](const std::string& file) { asked.push_back(file); });
    open();
    s.tap("CornerLanguage");
    s.tap("Language4");
    EXPECT_EQ(asked, std::vector<std::string>{"de.mo"});
    EXPECT_EQ(label("CornerLanguage"), "Language: English") << "still spoken while it comes";
    // Plays the part of the finished fetch: the file appears in the folder, update() takes it up,
    // and the next frame renews the corner's label.
    std::filesystem::copy_file(SK_BINARY_DIR "/data/locale/de.mo", locale.path() / "de.mo");
    s.t->texts().update(s.t->settings(), s.t->log());
    s.t.frames(1);
    EXPECT_EQ(label("CornerLanguage"), "Language: Deutsch");
}

TEST_F(Corner, StartAgainAsksFirstAndForgetsOnlyTheChildsProgress) {
    for (const char* k :
         {"Level2Lock", "Level3Lock", "Level4Lock", "Level5Lock", "RewardLevel3", "DoneLevel1"})
        s.t->settings().setInt(k, 1);
    // The grown-ups' choices, set beside the progress keys above; these three must outlive the
    // second step.
    s.t->settings().setInt("MusicOff", 1);
    s.t->settings().setInt("PlayNotesOff", 1);
    s.t->settings().setInt("Language", 3);
    open();
    s.tap("CornerStartAgain");
    EXPECT_TRUE(s.object("CornerSure").activeSelf());
    EXPECT_EQ(label("CornerSureText"),
              "Start again? Every level but the first closes again, also the ones videos opened.");
    s.tap("CornerMusic");  // covered by the question: nothing
    // Had the tap reached the switch beneath, MusicOff would have turned from 1 to 0.
    EXPECT_EQ(key("MusicOff"), 1);
    s.tap("CornerSureNo");
    EXPECT_EQ(s.t->find("CornerSure"), nullptr);
    EXPECT_EQ(key("Level4Lock"), 1) << "nothing forgotten without the second step";
    s.tap("CornerStartAgain");
    s.tap("CornerSureYes");
    // Comparing the whole map is stricter than reading single keys: a lock left behind with the
    // value 0 would fail as well, and so would any key newly added.
    EXPECT_EQ(s.t->settings().values(),
              (std::map<std::string, int>{{"Language", 3}, {"MusicOff", 1}, {"PlayNotesOff", 1}}));
    // The file must agree with the values in memory by now. Both sides are parsed, so spacing and
    // key order do not matter.
    std::ifstream file(s.t->settings().path());
    EXPECT_EQ(nlohmann::json::parse(file),
              nlohmann::json::parse(R"({"Language": 3, "MusicOff": 1, "PlayNotesOff": 1})"));
    EXPECT_EQ(label("CornerNote"), "Started again: only level 1 is open.");
    // Loads the level selection to check what the child would see, not only the keys: level 1 can
    // be pressed, levels 2 to 5 cannot.
    ASSERT_TRUE(s.t->scenes().loadNow(*s.t->scenes().entry(2)));
    s.t.frames(1);
    EXPECT_TRUE(interactable("LevelButton1"));
    for (int level = 2; level <= 5; ++level)
        EXPECT_FALSE(interactable("LevelButton" + std::to_string(level))) << level;
}

TEST_F(Corner, WithPlayNotesOffTheGameKeepsAndSendsNoEvents) {
    open();
    s.tap("CornerNotes");
    s.tap("CornerClose");
    s.tap("Play");
    s.t.frames(2);
    EXPECT_TRUE(game::sdk::AnalyticsService::of(*s.t)->collected().empty());
    EXPECT_EQ(test::slurp(s.t.dir().path() / "analytics.jsonl"), "");
    // Without this line in the log, the empty checks above would also pass if the game had never
    // tried to send an event.
    const auto& log = s.t->log().lines();
    EXPECT_NE(std::find(log.begin(), log.end(), "Play notes are off: level_start dropped"),
              log.end());
}

TEST_F(Corner, OpenEveryLevelOpensTheSelectionWithoutVideoOffers) {
    open();
    s.tap("CornerOpenAll");
    EXPECT_EQ(label("CornerNote"), "Every level is open.");
    ASSERT_TRUE(s.t->scenes().loadNow(*s.t->scenes().entry(2)));
    s.t.frames(1);
    for (int level = 2; level <= 5; ++level) {
        EXPECT_TRUE(interactable("LevelButton" + std::to_string(level))) << level;
        // The offer must be gone altogether: an object merely switched off is not what is asked
        // for here.
        EXPECT_EQ(s.t->find("RewardLevel" + std::to_string(level)), nullptr) << level;
    }
}

TEST_F(Corner, CoversTheMenuAndGoesWithItsCloseButtonOrTheBackKey) {
    open();
    EXPECT_FALSE(s.object("Play").tapButton->enabled);
    // Presses the spot where "Play" lies under the corner. Scene 0 must stay active, or the press
    // got through.
    const engine::Vec2 play = s.pointOf("Play");
    s.t.down(play.x, play.y);
    s.t.frames(1);
    s.t.up(play.x, play.y);
    s.t.frames(1);
    EXPECT_EQ(s.t->scenes().activeIndex(), 0);
    s.tap("CornerPrivacy");  // the privacy text over the corner, and back to the corner
    ASSERT_NE(s.t->find("Policy"), nullptr);
    s.tap("CloseBtns");
    EXPECT_EQ(s.t->find("Policy"), nullptr);
    ASSERT_NE(s.t->find("CornerMusic"), nullptr);
    EXPECT_FALSE(s.object("Play").tapButton->enabled) << "still covered by the corner";
    EXPECT_EQ(label("CornerVersion").rfind("Version ", 0), 0u);
    s.t->app().pressBackKey();
    s.t.frames(2);
    EXPECT_EQ(s.t->find("CornerMusic"), nullptr);
    EXPECT_TRUE(s.object("Play").tapButton->enabled &&
                s.object("ParentsButton").tapButton->enabled);
    // Long enough for the exit pop-up to slide in, had the back key reached the menu too; 10.6 is
    // its resting place off screen.
    s.t.seconds(1.6);
    EXPECT_NEAR(s.object("pop").position().x, 10.6f, 1e-3f) << "the back key only closed it";
    open();
    s.tap("CornerForget");
    // Each back key press takes away one layer: this one the question, the next one the corner.
    s.t->app().pressBackKey();
    s.t.frames(2);
    EXPECT_EQ(s.t->find("CornerSure"), nullptr) << "the question goes first";
    ASSERT_NE(s.t->find("CornerMusic"), nullptr);
    s.t->app().pressBackKey();
    s.t.frames(2);
    open();
    s.tap("CornerClose");
    EXPECT_EQ(s.t->find("CornerMusic"), nullptr);
}

// Through the real game twice on one data folder, as a parent who comes back the next day:
// an older settings file (level keys only) reads as before, and the switches stay as left.
TEST(CornerAcrossLaunches, TheSwitchesAreFoundAgainByTheNextLaunch) {
    test::ScratchDir dir;
    // A folder of its own, apart from the replays and dumps.
    const auto data = dir / "data";
    std::filesystem::create_directories(data);
    // The unnamed stream closes at the end of the statement, so the file is complete before the
    // game starts.
    std::ofstream(data / "settings.json") << R"({"Level2Lock": 1})";
    const std::string openCorner = "wait 1\ntap ParentsButton\n" + test::gateAnswer();
    // The dump comes before the two taps, so opened.json shows how the old settings file reads,
    // while the taps are left for the second launch to find.
    std::ofstream(dir / "first.replay") << openCorner << "dump " << (dir / "opened.json").string()
                                        << "\ntap CornerMusic\ntap CornerNotes\n";
    std::ofstream(dir / "second.replay") << openCorner << "wait 0.2\n";
    // The order matters: the second run reads the settings the first one left. Its state at the
    // end goes to second.json.
    for (const char* run : {"first", "second"}) {
        const auto r = test::runGame("--data-dir " + data.string() + " --replay " +
                                     (dir / (std::string(run) + ".replay")).string() +
                                     " --dump-state " + (dir / run).string() + ".json");
        ASSERT_EQ(r.status, 0) << r.output;
    }
    const test::Dump opened(dir / "opened.json"), second(dir / "second.json");
    EXPECT_EQ(opened.json()["settings"], nlohmann::json::parse(R"({"Level2Lock": 1})"));
    EXPECT_EQ(opened.object("CornerMusic")["ui"]["text"], "Music: on") << "no key reads as on";
    EXPECT_EQ(opened.object("CornerNotes")["ui"]["text"], "Play notes: on");
    EXPECT_EQ(second.object("CornerMusic")["ui"]["text"], "Music: off");
    EXPECT_EQ(second.object("CornerSounds")["ui"]["text"], "Sound effects: on");
    EXPECT_EQ(second.object("CornerNotes")["ui"]["text"], "Play notes: off");
    // Only the two switches tapped gained a key. Sound effects were never touched and so have
    // none, and the old level key is kept.
    EXPECT_EQ(second.json()["settings"],
              nlohmann::json::parse(R"({"Level2Lock": 1, "MusicOff": 1, "PlayNotesOff": 1})"));
}

// Through the real game, as a parent who hands the device on: a child has played (an event, the
// log, an opened level, a damaged settings file kept aside, an older log), then "Forget
// everything" leaves none of it, and the game starts afresh at the menu.
TEST(CornerAcrossLaunches, ForgetEverythingLeavesNothingOfTheEarlierPlay) {
    test::ScratchDir dir;
    const auto data = dir / "data";
    std::filesystem::create_directories(data);
    std::ofstream(data / "settings.json") << R"({"Level2Lock": 1, "MusicOff": 1})";
    // Cut off in the middle on purpose, so it is not valid JSON.
    std::ofstream(data / "settings.json.corrupt-20260101-120000") << R"({"Level3Lock": )";
    std::ofstream(data / "sparkle-kitchen.log.1") << "an older day of play\n";
    std::ofstream(data / "analytics.jsonl.1") << R"({"event": "level_start"})"
                                              << "\n";
    std::ofstream(dir / "forget.replay")
        << "wait 1.5\ntap Play\nwait 4.2\n"                                  // an event
        << "key escape\nframes 2\npress LeaveYes\nwait 1.6\nup\nwait 4.3\n"  // home again
        << "tap ParentsButton\n"
        << test::gateAnswer() << "tap CornerForget\ntap CornerSureYes\nwait 1.0\n";
    const auto r = test::runGame("--data-dir " + data.string() + " --replay " +
                                 (dir / "forget.replay").string() + " --dump-state " +
                                 (dir / "end.json").string());
    ASSERT_EQ(r.status, 0) << r.output;
    const test::Dump end(dir / "end.json");
    EXPECT_EQ(end.json()["scene"]["name"], "MainMenu");
    EXPECT_EQ(end.json()["settings"], nlohmann::json::object());
    EXPECT_EQ(end.json()["analytics"], nlohmann::json::array());
    // As the first line of the log, it shows that the lines of the earlier play went before it was
    // written.
    EXPECT_EQ(end.json()["log"].front(), "Forgot everything: the game starts afresh");
    EXPECT_EQ(end.gameManager()["currentaddnumber"], 0);
    std::vector<std::string> files;
    for (const auto& f : std::filesystem::directory_iterator(data))
        files.push_back(f.path().filename().string());
    // A directory is listed in no fixed order, so the names are sorted before comparing. The full
    // list catches leftovers: a surviving ".1" or ".corrupt" file would add a name.
    std::sort(files.begin(), files.end());
    // The menu's fresh start checks the events' storage again, as a first launch does, which
    // makes an empty events file: nothing of the earlier play is in it.
    EXPECT_EQ(files, (std::vector<std::string>{"analytics.jsonl", "settings.json",
                                               "sparkle-kitchen.log"}));
    EXPECT_EQ(test::slurp(data / "analytics.jsonl"), "");
    EXPECT_EQ(nlohmann::json::parse(test::slurp(data / "settings.json")), nlohmann::json::object());
    const std::string log = test::slurp(data / "sparkle-kitchen.log");
    // rfind with position 0 matches only at the very start, so lines logged by the fresh start may
    // follow.
    EXPECT_EQ(log.rfind("Forgot everything: the game starts afresh\n", 0), 0u) << log;
}

}  // namespace
