// The mixer against SDL's dummy audio driver, which opens without hardware and asks for
// samples in real time, so voices can be watched advancing through their clips.

#include "platform/Mixer.h"

#include <SDL.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "engine/audio/SoundBank.h"
#include "support/ManyClips.h"

namespace {

// "blip" and "beat" are alike but for the clip's own loop flag; "tune" takes long enough to
// render that the calls after its play all find it still rendering.
constexpr const char* kBankJson = R"({"sounds": {
  "blip": {"length": 0.2, "loop": false, "volume": 0.5, "voices": [{"wave": "sine", "pitch": 440}]},
  "beat": {"length": 0.2, "loop": true, "volume": 0.5, "voices": [{"wave": "sine", "pitch": 660}]},
  "hum": {"length": 0.5, "loop": true, "volume": 0.5, "voices": [{"wave": "triangle", "pitch": 220}]},
  "tune": {"length": 30, "loop": true, "volume": 0.5, "tempo": 120, "voices": [
    {"wave": "saw", "notes": "C4:1 E4:1 G4:1 C5:1", "repeat": 15, "detune": 7,
     "filter": {"type": "lowpass", "cutoff": 1500, "wobble": {"rate": 0.5, "depth": 1}}},
    {"wave": "noise", "gain": 0.3, "filter": {"type": "bandpass", "cutoff": 2000}}]}
}})";

// EXPECT is used because gtest's ASSERT macros only work in functions returning void. If the JSON
// does not parse, the failure is recorded and an empty bank comes back, so the fixture can still
// be built.
engine::SoundBank testBank() {
    auto bank = engine::SoundBank::parse(kBankJson, "test.json");
    EXPECT_TRUE(bank) << bank.error();
    return bank ? std::move(*bank) : engine::SoundBank{};
}

// Waits on the audio thread's and the workers' progress; the limit only keeps a broken build
// from hanging.
bool eventually(const std::function<bool()>& condition) {
    // The steady clock keeps the limit unaffected by changes to the system time. The condition is
    // tested before the limit, so one that already holds returns true without sleeping.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > limit) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// An empty result means the mixer lists no such voice: stopped, never played, or pushed out by a
// newer one. Every call asks the mixer again, so two calls in a row can give different positions
// while the audio thread runs. Dereference the result only where the voice must be listed.
std::optional<platform::Mixer::VoiceState> stateOf(const platform::Mixer& mixer,
                                                   std::uint64_t voice) {
    for (const auto& state : mixer.voices())
        if (state.voice == voice) return state;
    return std::nullopt;
}

// False covers two cases: a voice that is not listed, and one that is listed but still waiting for
// its clip or already at its end. Tests that must tell them apart use stateOf as well.
bool sounding(const platform::Mixer& mixer, std::uint64_t voice) {
    const auto state = stateOf(mixer, voice);
    return state && state->sounding;
}

// Counts within one listing, so the voices are compared at the same moment, which repeated calls
// to sounding would not do.
std::size_t soundingCount(const platform::Mixer& mixer) {
    const auto all = mixer.voices();
    return static_cast<std::size_t>(
        std::count_if(all.begin(), all.end(), [](const auto& v) { return v.sounding; }));
}

// Each test makes its mixer as a local, so the mixer is closed before the log it writes to is
// destroyed.
class MixerTest : public ::testing::Test {
protected:
    // SDL reads this variable when its audio starts, so it has to be set before open(). Setting it
    // again for each test, with overwriting on, also undoes the bad driver name that the first
    // test leaves in the process.
    void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }

    engine::SoundBank bank_ = testBank();
    engine::Log log_;
};

TEST_F(MixerTest, WithoutADeviceEveryCallIsHarmless) {
    // Replaces the fixture's dummy driver, so that SDL finds no driver and open() fails.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    platform::Mixer mixer(bank_, log_);

    EXPECT_FALSE(mixer.open());
    ASSERT_EQ(log_.lines().size(), 1u);
    const std::string prefix = "audio: no sound device: ";
    // Searching backwards from position 0 can only match at the very start, so this is a "starts
    // with" check.
    EXPECT_EQ(log_.lines()[0].rfind(prefix, 0), 0u) << log_.lines()[0];
    EXPECT_GT(log_.lines()[0].size(), prefix.size()) << "the SDL error is missing";

    // Without a device these requests must leave nothing behind: no voice listed, no clip awaited
    // by settled(), no second log line. The muted flag is the exception and is still remembered.
    mixer.prepare({"hum", "tune"});
    mixer.play(1, "hum", true, 1.0f);
    mixer.play(2, "tune", false, 0.5f);
    mixer.setPaused(true);
    mixer.setPaused(false);
    mixer.setMuted(true);
    mixer.stop(1);
    mixer.stop(7);
    EXPECT_TRUE(mixer.muted());
    EXPECT_TRUE(mixer.voices().empty());
    EXPECT_TRUE(mixer.settled());
    EXPECT_EQ(log_.lines().size(), 1u);
    // A failed open() must not leave SDL's audio subsystem initialised.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

TEST_F(MixerTest, OpensQuietlyAndPlaysClipsRenderedAtTheDeviceRate) {
    platform::Mixer mixer(bank_, log_);
    ASSERT_TRUE(mixer.open());
    EXPECT_TRUE(log_.lines().empty());
    EXPECT_TRUE(mixer.voices().empty()) << "nothing is rendered before it is asked for";

    mixer.play(1, "hum", false, 1.0f);
    ASSERT_TRUE(eventually([&] { return sounding(mixer, 1); }));
    // The expected length uses the rate the mixer reports, not a fixed one. At 44100 Hz half a
    // second is 22050 frames; at 11025 Hz it is 5512.5, which lround takes to 5513.
    EXPECT_EQ(stateOf(mixer, 1)->frames,
              static_cast<std::size_t>(std::lround(0.5 * mixer.sampleRate())));
    ASSERT_TRUE(eventually([&] { return stateOf(mixer, 1)->position > 0; }));
}

TEST_F(MixerTest, VoicesFollowPlayStopAndReplay) {
    platform::Mixer mixer(bank_, log_);
    ASSERT_TRUE(mixer.open());

    mixer.play(1, "hum", true, 1.0f);
    mixer.play(2, "beat", true, 1.0f);
    ASSERT_TRUE(eventually([&] { return sounding(mixer, 1) && sounding(mixer, 2); }));
    // Position 4000 has to be passed first, or the check after the replay would hold even if the
    // voice had simply played on.
    ASSERT_TRUE(eventually([&] { return stateOf(mixer, 1)->position > 4000; }));

    mixer.play(1, "hum", true, 1.0f);  // a restart starts from the beginning
    EXPECT_LT(stateOf(mixer, 1)->position, 4000u);
    // Voice 2 has already sounded with "beat", so the clip is rendered and voice 1 must sound with
    // it at once, with no wait.
    mixer.play(1, "beat", true, 1.0f);  // so does a change of clip
    EXPECT_EQ(stateOf(mixer, 1)->clip, "beat");
    EXPECT_TRUE(sounding(mixer, 1));

    mixer.stop(1);
    EXPECT_FALSE(stateOf(mixer, 1));
    mixer.stop(1);   // already stopped
    mixer.stop(99);  // never played
    EXPECT_EQ(soundingCount(mixer), 1u);
    mixer.stop(2);
    EXPECT_TRUE(mixer.voices().empty());
}

TEST_F(MixerTest, LoopsWhenTheSourceOrTheClipSaysSo) {
    platform::Mixer mixer(bank_, log_);
    ASSERT_TRUE(mixer.open());

    mixer.play(1, "blip", true, 1.0f);   // the source loops
    mixer.play(2, "beat", false, 1.0f);  // the clip loops
    mixer.play(3, "blip", false, 1.0f);  // neither: it plays to its end and stops there
    // An ended voice stays listed with its position at its frame count. Requiring frames above
    // zero keeps a voice with no frames yet from passing as ended, as 0 == 0.
    ASSERT_TRUE(eventually([&] {
        const auto blip = stateOf(mixer, 3);
        return blip && blip->frames > 0 && blip->position == blip->frames;
    }));
    EXPECT_FALSE(sounding(mixer, 3));
    EXPECT_TRUE(sounding(mixer, 1));
    EXPECT_TRUE(sounding(mixer, 2));
}

TEST_F(MixerTest, VolumeIsHeldBetweenSilenceAndFull) {
    // NaN needs its own case: every comparison with it is false, so a plain clamp would let it
    // through. It must come out as silence.
    const std::pair<float, float> cases[] = {{0.0f, 0.0f}, {0.25f, 0.25f}, {1.0f, 1.0f},
                                             {1.5f, 1.0f}, {-0.5f, 0.0f},  {NAN, 0.0f}};
    platform::Mixer mixer(bank_, log_);
    ASSERT_TRUE(mixer.open());
    for (const auto& [volume, level] : cases) {
        // The volume is read straight after play, so it must be in the listing even while the clip
        // is still rendering.
        mixer.play(1, "hum", true, volume);
        EXPECT_EQ(stateOf(mixer, 1)->volume, level) << volume;
    }
}

TEST_F(MixerTest, MutedVoicesPlayOnUnheard) {
    platform::Mixer mixer(bank_, log_);
    ASSERT_TRUE(mixer.open());

    mixer.play(1, "hum", true, 0.5f);
    mixer.setMuted(true);
    mixer.play(2, "beat", true, 1.0f);  // started while muted
    EXPECT_TRUE(mixer.muted());
    // Voice 2 began under mute, so a position above zero shows that muting silences the output
    // without holding the voices back.
    ASSERT_TRUE(eventually([&] {
        return sounding(mixer, 1) && sounding(mixer, 2) && stateOf(mixer, 2)->position > 0;
    }));
    mixer.setMuted(false);
    EXPECT_FALSE(mixer.muted());
    EXPECT_EQ(stateOf(mixer, 1)->volume, 0.5f) << "each voice keeps its own volume";
}

TEST_F(MixerTest, PauseHoldsEveryVoiceIncludingOnesStartedDuringIt) {
    platform::Mixer mixer(bank_, log_);
    ASSERT_TRUE(mixer.open());

    mixer.play(1, "hum", true, 1.0f);
    ASSERT_TRUE(eventually([&] { return stateOf(mixer, 1)->position > 0; }));
    mixer.setPaused(true);
    // Read after setPaused has returned: from then on the position may not move at all, not even
    // by a buffer already under way.
    const std::size_t held = stateOf(mixer, 1)->position;
    mixer.play(2, "beat", true, 1.0f);
    // Under pause "sounding" means that the voice has its clip and its place, not that it
    // advances. Rendering goes on, so the voice gets there, but its position stays at 0.
    ASSERT_TRUE(eventually([&] { return sounding(mixer, 2); }));
    std::this_thread::sleep_for(std::chrono::milliseconds(60));  // a few device buffers
    EXPECT_EQ(stateOf(mixer, 1)->position, held);
    EXPECT_EQ(stateOf(mixer, 2)->position, 0u);

    mixer.setPaused(false);
    // Voice 1 is compared with != because "hum" loops: after wrapping, its position can be lower
    // than the held one.
    ASSERT_TRUE(eventually(
        [&] { return stateOf(mixer, 1)->position != held && stateOf(mixer, 2)->position > 0; }));
}

TEST_F(MixerTest, EndedVoicesMakeRoomBeforeAnyGivesWay) {
    platform::Mixer mixer(bank_, log_);
    ASSERT_TRUE(mixer.open());
    constexpr int kMost = platform::Mixer::kMostVoices;

    for (int voice = 0; voice < kMost; ++voice) mixer.play(voice, "blip", false, 1.0f);
    // A count of zero alone would also hold before the blips are rendered. With settled() as well,
    // it means that they have played and ended.
    ASSERT_TRUE(eventually([&] { return mixer.settled() && soundingCount(mixer) == 0; }));

    for (int voice = 0; voice < kMost; ++voice) mixer.play(1000 + voice, "beat", true, 1.0f);
    ASSERT_TRUE(eventually([&] { return soundingCount(mixer) == kMost; }));
    // The new voices use other ids, so if ended voices kept their entries the list would be twice
    // as long.
    EXPECT_EQ(mixer.voices().size(), static_cast<std::size_t>(kMost)) << "the ended blips are gone";
}

TEST_F(MixerTest, WhenVoicesRunOutTheOldestGivesWay) {
    platform::Mixer mixer(bank_, log_);
    ASSERT_TRUE(mixer.open());
    constexpr int kMost = platform::Mixer::kMostVoices;
    constexpr int kVoices = 1000;

    // Played before the clip is rendered, so they all start together when it is.
    for (int voice = 0; voice < kVoices; ++voice) mixer.play(voice, "hum", true, 1.0f);
    ASSERT_TRUE(eventually([&] { return soundingCount(mixer) == kMost; }));
    std::vector<std::uint64_t> heard;
    for (const auto& state : mixer.voices())
        if (state.sounding) heard.push_back(state.voice);
    std::sort(heard.begin(), heard.end());
    // The ids run from 0 to 999. If kMost different ids are sounding and the lowest is 1000 -
    // kMost, they can only be the last kMost played.
    EXPECT_EQ(heard.front(), static_cast<std::uint64_t>(kVoices - kMost)) << "exactly the newest";

    mixer.play(5000, "hum", true, 1.0f);  // a rendered clip: the oldest of them makes room
    EXPECT_TRUE(sounding(mixer, 5000));
    // The voice that gives way leaves the listing altogether; it is not kept as a silent entry.
    EXPECT_FALSE(stateOf(mixer, kVoices - kMost));
    EXPECT_EQ(soundingCount(mixer), static_cast<std::size_t>(kMost));
}

TEST_F(MixerTest, AVoiceThatWaitedForItsClipIsOlderThanTheVoicesSoundingMeanwhile) {
    platform::Mixer mixer(bank_, log_);
    ASSERT_TRUE(mixer.open());
    constexpr int kMost = platform::Mixer::kMostVoices;
    // Playing "hum" once gets it rendered, and the clip stays ready after the stop, so the hums
    // below need no wait.
    mixer.play(9999, "hum", true, 1.0f);
    ASSERT_TRUE(eventually([&] { return sounding(mixer, 9999); }));
    mixer.stop(9999);

    // The music is still rendering when its voices are played; the hums sound at once and fill
    // every place. When the music is ready its voices are the oldest, so they are the ones that
    // give way: the hums played after them keep sounding.
    for (int voice = 0; voice < 4; ++voice) mixer.play(voice, "tune", true, 1.0f);
    for (int voice = 100; voice < 100 + kMost; ++voice) mixer.play(voice, "hum", true, 1.0f);
    // A music voice is decided once it is either sounding or gone from the listing. Without this
    // wait the checks below would pass while the music was still rendering.
    const auto musicDecided = [&] {
        for (int voice = 0; voice < 4; ++voice)
            if (stateOf(mixer, voice) && !sounding(mixer, voice)) return false;  // still waiting
        return true;
    };
    ASSERT_TRUE(eventually(musicDecided));
    EXPECT_EQ(soundingCount(mixer), static_cast<std::size_t>(kMost));
    for (int voice = 0; voice < 4; ++voice) EXPECT_FALSE(sounding(mixer, voice)) << voice;
    // Voice 100 is the oldest hum, so it would be the first to go if the music took a place.
    EXPECT_TRUE(sounding(mixer, 100));
}

TEST_F(MixerTest, MusicStillRenderingStartsWhenReadyIfStillWanted) {
    platform::Mixer mixer(bank_, log_);
    ASSERT_TRUE(mixer.open());

    mixer.play(1, "tune", true, 1.0f);
    mixer.play(2, "tune", true, 0.5f);
    mixer.stop(1);  // no longer wanted
    mixer.play(3, "tune", true, 1.0f);
    mixer.play(3, "hum", true, 1.0f);  // wanted, then replaced by another clip
    mixer.play(4, "hum", true, 1.0f);
    mixer.play(4, "tune", true, 0.25f);  // the hum stops at once and the voice waits
    EXPECT_FALSE(sounding(mixer, 4));

    // Voices 2 and 4 wait for the same clip as the dropped requests of 1 and 3. Once both sound,
    // the clip has arrived, and the map shows whether a dropped request was started with it.
    ASSERT_TRUE(eventually([&] { return sounding(mixer, 2) && sounding(mixer, 4); }));
    std::map<std::uint64_t, std::pair<std::string, float>> heard;
    for (const auto& state : mixer.voices())
        if (state.sounding) heard[state.voice] = {state.clip, state.volume};
    const std::map<std::uint64_t, std::pair<std::string, float>> expected{
        {2, {"tune", 0.5f}}, {3, {"hum", 1.0f}}, {4, {"tune", 0.25f}}};
    EXPECT_EQ(heard, expected);
}

TEST_F(MixerTest, ASoundPlayedInASceneFirstFrameIsHeardBeforeTheRestOfItsClips) {
    constexpr int kClips = 32;
    const engine::SoundBank bank = test::manyClips(kClips, 2.0);
    platform::Mixer mixer(bank, log_);
    ASSERT_TRUE(mixer.open());

    mixer.prepare(test::manyClipNames(kClips));  // the scene loads
    mixer.play(1, "c31", false, 1.0f);           // its first frame plays the clip queued last
    // Stopping at either outcome lets a wrong render order fail on the next line instead of
    // running into the time limit.
    ASSERT_TRUE(eventually([&] { return sounding(mixer, 1) || mixer.settled(); }));
    EXPECT_FALSE(mixer.settled()) << "it waited for the whole bank";
    EXPECT_TRUE(sounding(mixer, 1));
}

TEST_F(MixerTest, UnknownClipSilencesItsVoiceAndIsReportedOnce) {
    platform::Mixer mixer(bank_, log_);
    ASSERT_TRUE(mixer.open());

    mixer.play(1, "hum", true, 1.0f);
    // The unknown name must also end the hum this voice had, rather than leave the old clip
    // playing.
    mixer.play(1, "missing", true, 1.0f);
    mixer.play(2, "missing", false, 1.0f);
    EXPECT_TRUE(mixer.voices().empty());
    EXPECT_THAT(log_.lines(), testing::ElementsAre("audio: unknown clip 'missing'"));
}

TEST_F(MixerTest, TheGamesOwnSoundsOpenAndCloseWhileTheMusicRenders) {
    // Declared before the mixer, so it is destroyed after it and still exists while the mixer
    // closes.
    auto bank = engine::SoundBank::load(SK_SOURCE_DIR "/data/sounds.json");
    ASSERT_TRUE(bank) << bank.error();
    platform::Mixer mixer(*bank, log_);
    ASSERT_TRUE(mixer.open());

    const std::vector<std::string> names = bank->names();
    mixer.prepare(names);
    for (std::size_t i = 0; i < names.size(); ++i) mixer.play(i, names[i], true, 1.0f);
    mixer.setMuted(true);
    mixer.setPaused(true);
    // An empty log also shows that every name the bank lists was accepted by play.
    EXPECT_TRUE(log_.lines().empty());
    // Closing now must wait for the music's render and free everything (checked under ASan).
}

}  // namespace
