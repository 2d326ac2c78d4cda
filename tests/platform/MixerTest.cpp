// The SDL2_mixer backend against SDL's dummy audio driver, which opens without hardware and
// consumes samples in real time, so channel state can be watched through SDL_mixer itself.

#include "platform/Mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "engine/audio/SoundBank.h"

namespace {

// "blip" and "beat" are alike but for the clip's own loop flag; "tune" is long enough to be
// rendered on the worker.
constexpr const char* kBankJson = R"({"sounds": {
  "blip": {"length": 0.2, "loop": false, "volume": 0.5, "voices": [{"wave": "sine", "pitch": 440}]},
  "beat": {"length": 0.2, "loop": true, "volume": 0.5, "voices": [{"wave": "sine", "pitch": 660}]},
  "hum": {"length": 0.5, "loop": true, "volume": 0.5, "voices": [{"wave": "triangle", "pitch": 220}]},
  "tune": {"length": 6, "loop": true, "volume": 0.5, "tempo": 120, "voices": [
    {"wave": "saw", "notes": "C4:1 E4:1 G4:1 C5:1", "repeat": 3, "detune": 7,
     "filter": {"type": "lowpass", "cutoff": 1500, "wobble": {"rate": 0.5, "depth": 1}}},
    {"wave": "noise", "gain": 0.3, "filter": {"type": "bandpass", "cutoff": 2000}}]}
}})";

engine::SoundBank testBank() {
    std::string error;
    std::optional<engine::SoundBank> bank = engine::SoundBank::parse(kBankJson, "test.json", error);
    EXPECT_TRUE(bank.has_value()) << error;
    return bank ? std::move(*bank) : engine::SoundBank{};
}

std::vector<int> playingChannels() {
    std::vector<int> out;
    const int count = Mix_AllocateChannels(-1);
    for (int channel = 0; channel < count; ++channel) {
        if (Mix_Playing(channel) != 0) out.push_back(channel);
    }
    return out;
}

int onlyPlayingChannel() {
    const std::vector<int> channels = playingChannels();
    EXPECT_EQ(channels.size(), 1u);
    return channels.empty() ? -1 : channels.front();
}

std::size_t chunkBytes(double seconds) {
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    return static_cast<std::size_t>(std::lround(seconds * rate)) *
           static_cast<std::size_t>(channels) * sizeof(Sint16);
}

// Waits on the audio thread's progress; the limit only keeps a broken build from hanging.
bool eventually(const std::function<bool()>& condition) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > limit) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

class MixerTest : public ::testing::Test {
  protected:
    void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }

    engine::SoundBank bank_ = testBank();
    engine::Log log_;
};

TEST_F(MixerTest, WithoutADeviceEveryCallIsHarmless) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    platform::Mixer mixer(bank_, log_);

    EXPECT_FALSE(mixer.open());
    ASSERT_EQ(log_.lines().size(), 1u);
    const std::string prefix = "audio: no sound device: ";
    EXPECT_EQ(log_.lines()[0].rfind(prefix, 0), 0u) << log_.lines()[0];
    EXPECT_GT(log_.lines()[0].size(), prefix.size()) << "the SDL error is missing";

    mixer.play(1, "hum", true, 1.0f);
    mixer.play(2, "tune", false, 0.5f);
    mixer.setPaused(true);
    mixer.setPaused(false);
    mixer.setMuted(true);
    mixer.stop(1);
    mixer.stop(7);
    EXPECT_TRUE(mixer.muted());
    EXPECT_EQ(log_.lines().size(), 1u);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

TEST_F(MixerTest, OpensQuietlyAndRendersClipsInTheDeviceFormat) {
    platform::Mixer mixer(bank_, log_);
    ASSERT_TRUE(mixer.open());
    EXPECT_TRUE(log_.lines().empty());

    mixer.play(1, "hum", false, 1.0f);
    const int channel = onlyPlayingChannel();
    ASSERT_GE(channel, 0);
    ASSERT_NE(Mix_GetChunk(channel), nullptr);
    EXPECT_EQ(Mix_GetChunk(channel)->alen, chunkBytes(0.5));
}

TEST_F(MixerTest, ChannelsFollowPlayStopAndReplay) {
    platform::Mixer mixer(bank_, log_);
    ASSERT_TRUE(mixer.open());

    mixer.play(1, "hum", true, 1.0f);
    const int first = onlyPlayingChannel();
    mixer.play(2, "beat", true, 1.0f);
    const std::vector<int> both = playingChannels();
    ASSERT_EQ(both.size(), 2u);

    mixer.play(1, "hum", true, 1.0f);  // a restart keeps its channel
    EXPECT_EQ(playingChannels(), both);
    mixer.play(1, "beat", true, 1.0f);  // so does a change of clip
    EXPECT_EQ(playingChannels(), both);
    EXPECT_EQ(Mix_GetChunk(first), Mix_GetChunk(both[0] == first ? both[1] : both[0]));

    mixer.stop(1);
    EXPECT_EQ(playingChannels().size(), 1u);
    EXPECT_EQ(Mix_Playing(first), 0);
    mixer.stop(1);   // already stopped
    mixer.stop(99);  // never played
    EXPECT_EQ(playingChannels().size(), 1u);
    mixer.stop(2);
    EXPECT_TRUE(playingChannels().empty());

    mixer.play(1, "hum", true, 1.0f);
    EXPECT_EQ(playingChannels().size(), 1u);
}

TEST_F(MixerTest, LoopsWhenTheSourceOrTheClipSaysSo) {
    platform::Mixer mixer(bank_, log_);
    ASSERT_TRUE(mixer.open());

    mixer.play(1, "blip", true, 1.0f);   // the source loops
    mixer.play(2, "beat", false, 1.0f);  // the clip loops
    mixer.play(3, "blip", false, 1.0f);  // neither: started last, so it cannot end before them
    const std::vector<int> channels = playingChannels();
    ASSERT_EQ(channels.size(), 3u);

    ASSERT_TRUE(eventually([] { return playingChannels().size() < 3; }));
    EXPECT_EQ(playingChannels().size(), 2u);
}

TEST_F(MixerTest, VolumeMapsOntoTheMixerScale) {
    struct Case {
        float volume;
        int expected;
    };
    const Case cases[] = {
        {0.0f, 0},  {0.25f, 32}, {0.5f, 64}, {1.0f, MIX_MAX_VOLUME}, {1.5f, MIX_MAX_VOLUME},
        {-0.5f, 0}, {NAN, 0}};
    platform::Mixer mixer(bank_, log_);
    ASSERT_TRUE(mixer.open());

    for (const Case& c : cases) {
        SCOPED_TRACE(c.volume);
        mixer.play(1, "hum", true, c.volume);
        EXPECT_EQ(Mix_Volume(onlyPlayingChannel(), -1), c.expected);
        mixer.stop(1);
    }
}

TEST_F(MixerTest, MuteSilencesEveryChannelAndRestoresItsVolume) {
    platform::Mixer mixer(bank_, log_);
    ASSERT_TRUE(mixer.open());

    mixer.play(1, "hum", true, 0.5f);
    const int first = onlyPlayingChannel();
    mixer.setMuted(true);
    EXPECT_TRUE(mixer.muted());
    EXPECT_EQ(Mix_Volume(first, -1), 0);

    mixer.play(2, "beat", true, 1.0f);  // started while muted
    const std::vector<int> channels = playingChannels();
    ASSERT_EQ(channels.size(), 2u);
    const int second = channels[0] == first ? channels[1] : channels[0];
    EXPECT_EQ(Mix_Volume(second, -1), 0);
    mixer.play(1, "hum", true, 0.75f);  // restarted while muted
    EXPECT_EQ(Mix_Volume(first, -1), 0);

    mixer.setMuted(false);
    EXPECT_FALSE(mixer.muted());
    EXPECT_EQ(Mix_Volume(first, -1), 96);
    EXPECT_EQ(Mix_Volume(second, -1), MIX_MAX_VOLUME);
}

TEST_F(MixerTest, PauseHoldsEveryChannelIncludingOnesStartedDuringIt) {
    platform::Mixer mixer(bank_, log_);
    ASSERT_TRUE(mixer.open());

    // SDL_mixer marks a paused channel with SDL_GetTicks(), which reads 0 in the first
    // millisecond after the audio starts: a pause then would not hold. The game never pauses
    // that early; the test waits it out.
    ASSERT_TRUE(eventually([] { return SDL_GetTicks() > 0; }));
    // Looping clips are rendered on the worker thread; a play before that waits for its clip.
    mixer.play(1, "hum", true, 1.0f);
    ASSERT_TRUE(eventually([] { return playingChannels().size() == 1; }));
    mixer.setPaused(true);
    EXPECT_EQ(Mix_Paused(-1), 1);

    mixer.play(2, "beat", true, 1.0f);
    mixer.play(1, "hum", true, 1.0f);
    EXPECT_TRUE(eventually([] { return Mix_Paused(-1) == 2; }));
    EXPECT_EQ(playingChannels().size(), 2u) << "paused channels still count as sounding";

    mixer.setPaused(false);
    EXPECT_EQ(Mix_Paused(-1), 0);
    mixer.play(3, "hum", true, 1.0f);
    EXPECT_EQ(Mix_Paused(-1), 0);
    EXPECT_EQ(playingChannels().size(), 3u);
}

TEST_F(MixerTest, FinishedChannelsAreReusedBeforeTheMixerGrows) {
    platform::Mixer mixer(bank_, log_);
    ASSERT_TRUE(mixer.open());
    const int initial = Mix_AllocateChannels(-1);

    for (int voice = 0; voice < initial; ++voice) mixer.play(voice, "blip", false, 1.0f);
    ASSERT_EQ(playingChannels().size(), static_cast<std::size_t>(initial));
    ASSERT_TRUE(eventually([] { return playingChannels().empty(); }));

    for (int voice = 0; voice < initial; ++voice) mixer.play(1000 + voice, "hum", true, 1.0f);
    EXPECT_EQ(Mix_AllocateChannels(-1), initial);
    EXPECT_EQ(playingChannels().size(), static_cast<std::size_t>(initial));

    mixer.play(5000, "hum", true, 1.0f);
    EXPECT_GT(Mix_AllocateChannels(-1), initial);
    EXPECT_EQ(playingChannels().size(), static_cast<std::size_t>(initial) + 1);
}

TEST_F(MixerTest, WhenChannelsRunOutTheOldestVoiceGivesWay) {
    platform::Mixer mixer(bank_, log_);
    ASSERT_TRUE(mixer.open());

    constexpr int kVoices = 1000;
    for (int voice = 0; voice < kVoices; ++voice) mixer.play(voice, "hum", true, 1.0f);
    const std::size_t sounding = playingChannels().size();
    EXPECT_EQ(sounding, static_cast<std::size_t>(Mix_AllocateChannels(-1)));
    EXPECT_LT(sounding, static_cast<std::size_t>(kVoices));

    // Exactly the newest voices still sound: stopping each of them silences one channel.
    for (int voice = kVoices - 1; voice >= kVoices - static_cast<int>(sounding); --voice) {
        const std::size_t before = playingChannels().size();
        mixer.stop(voice);
        ASSERT_EQ(playingChannels().size(), before - 1) << "voice " << voice;
    }
    EXPECT_TRUE(playingChannels().empty());
}

TEST_F(MixerTest, MusicStillRenderingStartsWhenReadyIfStillWanted) {
    platform::Mixer mixer(bank_, log_);
    ASSERT_TRUE(mixer.open());

    // The music takes far longer to render than these calls take, so they all find it waiting.
    mixer.play(1, "tune", true, 1.0f);
    mixer.play(2, "tune", true, 0.5f);
    mixer.stop(1);  // no longer wanted
    mixer.play(3, "tune", true, 1.0f);
    mixer.play(3, "hum", true, 1.0f);  // wanted, then replaced by a ready clip
    mixer.play(4, "hum", true, 1.0f);
    mixer.play(4, "tune", true, 0.25f);  // the hum stops at once and the voice waits

    const auto sounding = [] {
        std::multiset<std::pair<bool, int>> out;  // (is the music, volume)
        for (int channel : playingChannels()) {
            out.emplace(Mix_GetChunk(channel)->alen == chunkBytes(6.0), Mix_Volume(channel, -1));
        }
        return out;
    };
    ASSERT_TRUE(eventually([&] {
        return sounding().count({true, 64}) == 1 && sounding().count({true, 32}) == 1;
    }));
    const std::multiset<std::pair<bool, int>> expected{{true, 64}, {true, 32}, {false, 128}};
    EXPECT_EQ(sounding(), expected);
}

TEST_F(MixerTest, UnknownClipSilencesItsVoiceAndIsReportedOnce) {
    platform::Mixer mixer(bank_, log_);
    ASSERT_TRUE(mixer.open());

    mixer.play(1, "hum", true, 1.0f);
    mixer.play(1, "missing", true, 1.0f);
    mixer.play(2, "missing", false, 1.0f);
    EXPECT_TRUE(playingChannels().empty());
    EXPECT_EQ(log_.lines(), std::vector<std::string>{"audio: unknown clip 'missing'"});
}

TEST_F(MixerTest, TheGamesOwnSoundsOpenAndCloseWhileTheMusicRenders) {
    std::string error;
    std::optional<engine::SoundBank> bank =
        engine::SoundBank::load(SK_SOURCE_DIR "/data/sounds.json", error);
    ASSERT_TRUE(bank.has_value()) << error;
    platform::Mixer mixer(*bank, log_);
    ASSERT_TRUE(mixer.open());

    const std::vector<std::string> names = bank->names();
    for (std::size_t i = 0; i < names.size(); ++i) mixer.play(i, names[i], true, 1.0f);
    mixer.setMuted(true);
    mixer.setPaused(true);
    EXPECT_TRUE(log_.lines().empty());
    // Closing now must wait for the music's render and free everything (checked under ASan).
}

}  // namespace
