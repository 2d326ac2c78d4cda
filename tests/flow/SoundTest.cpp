// The two ways of playing a sound by name, the sound controller that offers them, and the one
// background-music object that outlives every scene.

#include <gtest/gtest.h>

#include "app/GameSetup.h"
#include "flow/BgSoundController.h"
#include "flow/SoundController.h"
#include "kit/Sound.h"
#include "support/TestEngine.h"

namespace {

// The clip is asked for at 0 s and again at 1.0 s, and one look at 1.5 s tells the two ways apart.
// That works only because the second request falls inside the clip's 1.3 s and the look falls
// after them.
TEST(Sound, PlainPlayRestartsAGuardedPlayLeavesItRunning) {
    struct Case {
        bool guarded;
        bool playingAfterItsFirstEnd;
    };
    for (const Case c : {Case{false, true}, Case{true, false}}) {
        test::TestEngine t;
        t.loadSounds();
        engine::Object& task = t.object("task", {}, false, false);  // "task" lasts 1.3 s
        task.addAudio().clip = "task";
        game::sound::play(*t, "task");
        t.seconds(1.0);
        if (c.guarded)
            game::SoundController::Inst(*t).SoundPlaying(*t, "task");
        else
            game::sound::play(*t, "task");
        // Now at 1.5 s: restarted at 1.0 s the clip runs until 2.3 s, left alone it ended at 1.3
        // s.
        t.seconds(0.5);
        EXPECT_EQ(task.audio->isPlaying(), c.playingAfterItsFirstEnd) << c.guarded;
    }
}

TEST(Sound, TheControllerStopsOnlyWhatPlaysAndIgnoresMissingNames) {
    test::TestEngine t;
    t.loadSounds();
    engine::Object& music = t.object("BgS", {}, false, false);
    music.addAudio().clip = "BgS";
    game::SoundController& sounds = game::SoundController::Inst(*t);
    EXPECT_EQ(&sounds, &game::SoundController::Inst(*t));
    sounds.SoundPlaying(*t, "BgS");
    sounds.SoundPlaying(*t, "NoSuchSound");
    EXPECT_TRUE(music.audio->isPlaying());
    sounds.SoundStop(*t, "BgS");
    // The source is already silent here, so a second stop has to pass without harm.
    sounds.SoundStop(*t, "BgS");
    EXPECT_FALSE(music.audio->isPlaying());
}

TEST(Sound, ALaterMusicObjectRemovesItselfAndTheFirstPlaysOn) {
    test::TestEngine t;
    t.loadSounds();
    // The scene text names its behaviour by class, so the classes must be registered before a
    // scene is loaded.
    app::registerBehaviours(t->registry());
    const std::string scene = R"({"objects": [{"name": "BgS", "audio": {"clip": "BgS",
        "loop": true, "playOnAwake": true}, "behaviours": [{"class": "BgSoundController"}]}]})";
    // Both entries hold the same scene, so loading the second brings another "BgS" while the
    // persistent first one is still there.
    ASSERT_EQ(t.useScenes({{0, "MainMenu", scene}, {4, "Level1", scene}}), "");
    ASSERT_TRUE(t->scenes().loadNow(*t->scenes().entry(0)));
    t.frames(1);
    engine::Object* first = t->find("BgS");
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->persistent());
    t.seconds(3.0);
    ASSERT_TRUE(t->scenes().loadNow(*t->scenes().entry(4)));
    EXPECT_EQ(t->find("BgS"), first);  // the newcomer is out of sight at once
    t.frames(1);
    // Looking up by name already gave the first object; the count shows that a frame later the
    // newcomer is really gone, not just hidden.
    EXPECT_EQ(t->world().findAll("BgS").size(), 1u);
    EXPECT_EQ(game::BgSoundController::Instance(*t), first->behaviour<game::BgSoundController>());
    EXPECT_TRUE(first->audio->isPlaying());
}

}  // namespace
