// The game's sound catalogue: data/sounds.json holds every clip the game plays, each renders
// cleanly (right length, no clipping, smooth loops, soft edges, repeatable), and a broken file
// is refused with a message that names the file and the field.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/SoundBank.h"

namespace engine {
namespace {

using nlohmann::json;

constexpr int kRate = 44100;
// Built from the source folder, so the tests find the catalogue from whatever directory they are
// started in.
const std::string kSoundsFile = std::string(SK_SOURCE_DIR) + "/data/sounds.json";

// Compared with the file both ways, so a clip added to or removed from the catalogue needs the
// same change here. Upper and lower case matter: ScrubS and scrub are two clips.
const std::vector<std::string> kGameSounds = {
    "click",         "task",       "task1",     "task2",      "task3",      "task4",
    "tapSound",      "CleanerS",   "ScrubS",    "scrub",      "BrushSound", "SpraySound",
    "waterDipSound", "drillSound", "BgS",       "notYet",     "cheer",      "wiggle",
    "padlockPop",    "buttonTap",  "glideHome", "bubblePop1", "bubblePop2", "bubblePop3",
    "Lullaby"};

// The bank and every clip rendered once at 44.1 kHz; the music alone is 30-odd seconds, so
// the suites share one rendering.
struct Rendered {
    // The clips are rendered from this very bank, so a test can compare a stored clip with a new
    // rendering by name.
    SoundBank bank;
    std::map<std::string, std::vector<std::int16_t>> clips;
};

// Null when the file does not load; `error` then says why.
const Rendered* rendered(std::string& error) {
    // Kept between calls because the loading below runs once: every later call has to report the
    // same reason without trying again. It stands first since the initialiser writes to it.
    static std::string loadError;
    static const std::optional<Rendered> all = []() -> std::optional<Rendered> {
        auto bank = SoundBank::load(kSoundsFile);
        if (!bank) {
            loadError = bank.error();
            return std::nullopt;
        }
        // The bank moves in before anything is rendered, so the loop works on the bank that is
        // kept and not on the one moved from.
        Rendered r{std::move(*bank), {}};
        for (const std::string& name : r.bank.names()) r.clips[name] = r.bank.render(name, kRate);
        return r;
    }();
    error = loadError;
    // The pointer goes into a static object and stays valid until the program ends; the caller
    // does not own it.
    return all ? &*all : nullptr;
}

class SoundBankData : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so r() is not reached with a null
    // pointer. The first test to get here pays for the rendering.
    void SetUp() override {
        std::string error;
        all_ = rendered(error);
        ASSERT_NE(all_, nullptr) << error;
    }
    const Rendered& r() const { return *all_; }

private:
    const Rendered* all_ = nullptr;
};

// The largest distance from zero in the samples from `from` up to but not including `to`, which is
// cut to the clip's length. An empty range gives 0. Samples are widened to int first, so -32768
// counts as 32768 and does not overflow.
int peakOf(const std::vector<std::int16_t>& s, std::size_t from = 0, std::size_t to = SIZE_MAX) {
    int peak = 0;
    for (std::size_t i = from; i < std::min(to, s.size()); ++i)
        peak = std::max(peak, std::abs(int{s[i]}));
    return peak;
}

TEST_F(SoundBankData, HoldsEverySoundTheGamePlays) {
    const SoundBank& bank = r().bank;
    for (const std::string& name : kGameSounds) {
        EXPECT_NE(bank.find(name), nullptr) << name;
    }
    const auto names = bank.names();
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    // All the listed names were found above, so equal counts mean that the catalogue holds nothing
    // else.
    EXPECT_EQ(names.size(), kGameSounds.size()) << "a clip the game never plays, or a typo";
    EXPECT_EQ(bank.find("Click"), nullptr) << "names are exact";
}

TEST_F(SoundBankData, ClipsAreAsLongLoudAndLoopingAsTheFileSays) {
    std::ifstream in(kSoundsFile);
    // Read a second time as plain JSON, so the bank's answers are compared with the file and not
    // with its own reading of it.
    const json file = json::parse(in);
    for (const auto& [name, def] : file.at("sounds").items()) {
        const ClipInfo* info = r().bank.find(name);
        ASSERT_NE(info, nullptr) << name;
        EXPECT_DOUBLE_EQ(info->lengthSeconds, def.at("length").get<double>()) << name;
        EXPECT_EQ(info->loop, def.at("loop").get<bool>()) << name;
        EXPECT_FLOAT_EQ(info->volume, def.at("volume").get<float>()) << name;
        const double seconds = def.at("length").get<double>();
        // A clip of 0.5 s has 22050 samples at this rate. The second check, at half the rate,
        // expects 11025 and shows that the length follows the rate asked for.
        EXPECT_EQ(r().clips.at(name).size(),
                  static_cast<std::size_t>(std::llround(seconds * kRate)))
            << name;
        EXPECT_EQ(r().bank.render(name, 22050).size(),
                  static_cast<std::size_t>(std::llround(seconds * 22050)))
            << name;
    }
}

TEST_F(SoundBankData, NoClipClipsOrIsSilentOrHoldsNonNumbers) {
    for (const auto& [name, samples] : r().clips) {
        const int peak = peakOf(samples);
        EXPECT_LT(peak, 32767 * 0.95) << name << " leaves headroom";
        EXPECT_GT(peak, 32767 * 0.2) << name << " is audible";
        // The peak is set by the volume alone: 0.5 gives 0.5 * 0.89 * 32767, about 14581, give or
        // take 2. Even volume 1 stays near 29163, under the headroom limit of about 31129, while a
        // volume below about 0.225 would fail the check for being audible.
        EXPECT_NEAR(peak, r().bank.find(name)->volume * 0.89 * 32767, 2.0) << name;
    }
    // Non-numbers would turn into zeros in 16 bits; look at the floats.
    for (const std::string& name :
         {std::string("BgS"), std::string("tapSound"), std::string("task3")}) {
        // These are the samples before they are turned into 16 bits, where an infinity or a NaN
        // can still be seen.
        const auto floats = r().bank.renderFloat(name, kRate);
        EXPECT_TRUE(std::all_of(floats.begin(), floats.end(), [](float x) {
            return std::isfinite(x);
        })) << name;
    }
}

TEST_F(SoundBankData, LoopsJoinLikeAnyTwoNeighbouringSamples) {
    int loops = 0;
    for (const auto& [name, s] : r().clips) {
        if (!r().bank.find(name)->loop) continue;
        ++loops;
        // The steps either side of the seam (10 ms each) say what a normal step is there.
        const std::size_t window = kRate / 100;
        int normal = 0;
        // The window is 441 samples, so 440 steps are measured after the start and as many before
        // the end; the clip has to be longer than that. The largest of them is the yardstick for
        // the seam.
        for (std::size_t i = 1; i < window; ++i) {
            normal = std::max(normal, std::abs(s[i] - s[i - 1]));
            normal = std::max(normal, std::abs(s[s.size() - i] - s[s.size() - i - 1]));
        }
        // When the loop comes round, the last sample is followed by the first. A step larger than
        // those around it would be heard as a click.
        EXPECT_LE(std::abs(s.front() - s.back()), normal) << name;
    }
    // Keeps the test from passing with nothing checked, should clips lose their loop flag.
    EXPECT_GE(loops, 7);
}

TEST_F(SoundBankData, OneShotsAreShortAndStartAndEndInSilence) {
    for (const auto& [name, s] : r().clips) {
        if (r().bank.find(name)->loop) continue;
        EXPECT_LT(r().bank.find(name)->lengthSeconds, 2.0) << name;
        const int peak = peakOf(s);
        // One percent of full scale, so at most 327 of 32767.
        EXPECT_LE(std::abs(s.front()), 0.01 * 32767) << name;
        EXPECT_LE(std::abs(s.back()), 0.01 * 32767) << name;
        // The first millisecond, 44 samples, must stay under 30% of the clip's own peak, and the
        // last 5 ms, 220 samples, under 10%. Measuring against the clip's peak makes the rule the
        // same for quiet and loud clips.
        EXPECT_LT(peakOf(s, 0, kRate / 1000), 0.3 * peak) << name << " fades in";
        EXPECT_LT(peakOf(s, s.size() - kRate / 200), 0.1 * peak) << name << " fades out";
    }
}

TEST_F(SoundBankData, MusicIsALongLoopAndNoSoundIsLouder) {
    const ClipInfo* music = r().bank.find("BgS");
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->loop);
    EXPECT_GE(music->lengthSeconds, 30.0);
    const int musicPeak = peakOf(r().clips.at("BgS"));
    for (const auto& [name, s] : r().clips) {
        // The music is among the clips compared, so equal has to be allowed. Since the peak
        // follows the volume, the rule for the file is in effect that no clip gets a higher volume
        // than BgS.
        EXPECT_LE(peakOf(s), musicPeak) << name;
    }
}

TEST_F(SoundBankData, TaskJinglesAreDistinct) {
    const std::vector<std::string> tasks = {"task", "task1", "task2", "task3", "task4"};
    for (std::size_t a = 0; a < tasks.size(); ++a) {
        // Starting after a compares each pair once and no jingle with itself: ten pairs for the
        // five.
        for (std::size_t b = a + 1; b < tasks.size(); ++b) {
            const auto& x = r().clips.at(tasks[a]);
            const auto& y = r().clips.at(tasks[b]);
            // Sums for a normalised correlation over the length the two clips share. They are
            // doubles because the squares of thousands of 16-bit samples would overflow an int.
            double dot = 0, xx = 0, yy = 0;
            for (std::size_t i = 0; i < std::min(x.size(), y.size()); ++i) {
                const double xi = x[i], yi = y[i];
                dot += xi * yi;
                xx += xi * xi;
                yy += yi * yi;
            }
            // The result is 1 for the same waveform at whatever loudness and near 0 for unrelated
            // ones. The absolute value makes an upside-down copy count as the same. A silent clip
            // would give 0 / 0, which fails the comparison too.
            EXPECT_LT(std::fabs(dot) / std::sqrt(xx * yy), 0.5) << tasks[a] << " vs " << tasks[b];
        }
    }
}

TEST_F(SoundBankData, RenderingIsRepeatableAndSafeOnAWorkerThread) {
    std::vector<std::int16_t> music;
    // The music takes longest, so it is rendered beside all the other clips, from the same bank.
    // The worker writes to `music` and this thread to `again`; they share nothing but the bank
    // they read.
    std::thread worker([&] { music = r().bank.render("BgS", kRate); });
    std::map<std::string, std::vector<std::int16_t>> again;
    for (const std::string& name : r().bank.names()) {
        if (name != "BgS") again[name] = r().bank.render(name, kRate);
    }
    // Must come before `music` is read, since until then the worker may still be writing to it.
    worker.join();
    // Equal to the first rendering sample by sample, so a clip depends neither on what was
    // rendered before it nor on what runs beside it.
    EXPECT_EQ(music, r().clips.at("BgS"));
    for (const auto& [name, s] : again) EXPECT_EQ(s, r().clips.at(name)) << name;
}

TEST_F(SoundBankData, UnknownClipsRenderNothing) {
    const SoundBank& bank = r().bank;
    EXPECT_EQ(bank.find("nope"), nullptr);
    EXPECT_TRUE(bank.render("nope", kRate).empty());
    EXPECT_TRUE(bank.renderFloat("nope", kRate).empty());
    // A clip that exists, asked for at a rate of 0, gives an empty result just as an unknown name
    // does.
    EXPECT_TRUE(bank.render("click", 0).empty());
}

// --- Broken files -----------------------------------------------------------------------------

const char* const kValid = R"({"sounds": {
  "beep": {"length": 0.5, "loop": false, "volume": 0.5,
           "voices": [{"wave": "sine", "pitch": 440}]},
  "tune": {"length": 2, "loop": true, "volume": 0.6, "tempo": 120,
           "echo": {"delay": 0.25, "feedback": 0.3, "mix": 0.2},
           "voices": [{"wave": "triangle", "notes": ["C4:1 E4:1", "G4:2"]},
                      {"wave": "noise", "notes": "x:1 x:1", "repeat": 2}]},
  "hiss": {"length": 1, "loop": true, "volume": 0.4,
           "voices": [{"wave": "noise", "filter": {"type": "highpass", "cutoff": 3000}},
                      {"wave": "bubbles",
                       "bubbles": {"rate": 10, "minPitch": 400, "maxPitch": 900, "life": 0.04}}]}
}})";

TEST(SoundBank, TheValidExampleLoadsWithWhatItSays) {
    const auto bank = SoundBank::parse(kValid, "data/sounds.json");
    ASSERT_TRUE(bank) << bank.error();
    const ClipInfo* tune = bank->find("tune");
    ASSERT_NE(tune, nullptr);
    EXPECT_EQ(tune->voices.size(), 2u);
    ASSERT_TRUE(tune->voices[0].melody);
    // The strings of a note list follow one another: 1 + 1 beats from the first and 2 from the
    // second. At tempo 120 these 4 beats fill the clip's 2 seconds exactly.
    EXPECT_DOUBLE_EQ(tune->voices[0].melody->lengthBeats(), 4.0);
    EXPECT_EQ(tune->voices[1].repeat, 2);
    EXPECT_FLOAT_EQ(bank->find("beep")->voices[0].pitch, 440.0f);
}

TEST(SoundBank, BrokenFilesNameTheFileAndTheField) {
    // A marker and not a value: a row that carries it has the field taken out instead of replaced.
    const json absent = "<remove>";
    // Each row makes one change to kValid, which is otherwise in order, so the message can come
    // only from that change. Some depend on the numbers there: a start of 0.5 is refused because
    // beep is 0.5 s long, and "C4:8" because 8 beats at tempo 120 last 4 s in a clip of 2 s.
    const struct {
        const char* pointer;
        json value;
        const char* message;  // everything after "data/sounds.json: "
    } cases[] = {
        {"/sounds/beep/length", -1, "sounds.beep.length: expected a positive number"},
        {"/sounds/beep/length", "long", "sounds.beep.length: expected a positive number"},
        {"/sounds/beep/length", absent, "sounds.beep.length: missing"},
        {"/sounds/beep/loop", "yes", "sounds.beep.loop: expected true or false"},
        {"/sounds/beep/volume", 1.5,
         "sounds.beep.volume: expected a positive number no greater than 1"},
        {"/sounds/beep/seed", -3, "sounds.beep.seed: expected a whole number"},
        {"/sounds/beep/colour", "red", "sounds.beep.colour: unknown field"},
        {"/sounds/beep/voices", json::array(), "sounds.beep.voices: expected a non-empty list"},
        {"/sounds/beep/voices/0/wave", "piano",
         "sounds.beep.voices[0].wave: expected one of sine,"},
        {"/sounds/beep/voices/0/pitch", absent, "sounds.beep.voices[0].pitch: missing"},
        {"/sounds/beep/voices/0/pitch", "H4", "sounds.beep.voices[0].pitch: expected a note name"},
        {"/sounds/beep/voices/0/pitch", 5, "sounds.beep.voices[0].pitch: expected a note name"},
        {"/sounds/beep/voices/0/atack", 0.1, "sounds.beep.voices[0].atack: unknown field"},
        {"/sounds/beep/voices/0/gain", 2,
         "sounds.beep.voices[0].gain: expected a number from 0 to 1"},
        {"/sounds/beep/voices/0/start", 0.5,
         "sounds.beep.voices[0].start: expected a number of seconds before"},
        {"/sounds/beep/voices/0/repeat", 2, "sounds.beep.voices[0].repeat: only used with notes"},
        {"/sounds/beep/voices/0/envelope",
         {{"sustain", 2}},
         "sounds.beep.voices[0].envelope.sustain: expected a number from 0 to 1"},
        {"/sounds/beep/voices/0/envelope",
         {{"hold", 1}},
         "sounds.beep.voices[0].envelope.hold: unknown field"},
        {"/sounds/beep/voices/0/filter",
         {{"type", "notch"}, {"cutoff", 100}},
         "sounds.beep.voices[0].filter.type: expected one of lowpass, highpass, bandpass"},
        {"/sounds/beep/voices/0/filter",
         {{"type", "lowpass"}},
         "sounds.beep.voices[0].filter.cutoff: missing"},
        {"/sounds/beep/voices/0/vibrato",
         {{"rate", 5}},
         "sounds.beep.voices[0].vibrato.depth: missing"},
        {"/sounds/beep/voices/0/bubbles", json::object(),
         "sounds.beep.voices[0].bubbles: not used by a sine voice"},
        {"/sounds/hiss/voices/0/pitch", 440,
         "sounds.hiss.voices[0].pitch: not used by a noise voice"},
        {"/sounds/hiss/voices/0/envelope", json::object(),
         "sounds.hiss.voices[0].envelope: not used by a voice that sounds through the whole loop"},
        {"/sounds/hiss/voices/1/bubbles/maxPitch", 100,
         "sounds.hiss.voices[1].bubbles.maxPitch: expected at least minPitch"},
        {"/sounds/hiss/voices/1/bubbles", absent, "sounds.hiss.voices[1].bubbles: missing"},
        {"/sounds/tune/tempo", absent, "sounds.tune.tempo: missing (a voice has notes"},
        {"/sounds/tune/voices/0/notes", "C4:1 H4:1",
         "sounds.tune.voices[0].notes: token 2 \"H4:1\": unknown note name"},
        {"/sounds/tune/voices/0/notes", json::array({"C4:1", 5}),
         "sounds.tune.voices[0].notes[1]: expected a note list string"},
        {"/sounds/tune/voices/0/notes", json::array({"C4:1", "D4"}),
         "sounds.tune.voices[0].notes[1]: token 1 \"D4\""},
        {"/sounds/tune/voices/0/notes", "C4:8",
         "sounds.tune.voices[0].notes: the notes end 4 s into the clip, after its end (2 s)"},
        {"/sounds/tune/voices/0/notes", "r:2",
         "sounds.tune.voices[0].notes: expected at least one note"},
        {"/sounds/tune/voices/0/pitch", 440, "sounds.tune.voices[0].pitch: not used with notes"},
        {"/sounds/tune/voices/0/duration", 1,
         "sounds.tune.voices[0].duration: not used with notes"},
        {"/sounds/tune/voices/1/notes", "C4:1",
         "sounds.tune.voices[1].notes: a noise voice takes pitchless hits"},
        {"/sounds/tune/voices/1/repeat", 0,
         "sounds.tune.voices[1].repeat: expected a whole number from 1"},
        {"/sounds/tune/echo/delay", 3,
         "sounds.tune.echo.delay: expected a positive number no greater than 2"},
        {"/sounds/tune/echo/feedback", absent, "sounds.tune.echo.feedback: missing"},
        {"/sounds/hiss", json::array(), "sounds.hiss: expected an object"},
        {"/sounds", json::object(), "sounds: expected a non-empty object"},
        {"/extra", 1, "extra: unknown field"},
    };
    for (const auto& c : cases) {
        // Parsed afresh for each row, so no change carries over into the next.
        json doc = json::parse(kValid);
        const json::json_pointer pointer(c.pointer);
        if (c.value == absent) {
            // A field can be erased only through the object that holds it, hence the parent and
            // then the last part of the pointer.
            doc.at(pointer.parent_pointer()).erase(pointer.back());
        } else {
            // Creates the field where the example has none, which is how the unknown fields such
            // as colour get in.
            doc[pointer] = c.value;
        }
        const std::string error = SoundBank::parse(doc.dump(), "data/sounds.json").error();
        EXPECT_NE(error, "") << c.pointer;
        const std::string expected = std::string("data/sounds.json: ") + c.message;
        // Compares just the start, so a row may leave out the tail of a message, such as the full
        // list of waves.
        EXPECT_EQ(error.substr(0, expected.size()), expected) << c.pointer;
        // The message has to fit on a single line.
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

TEST(SoundBank, UnreadableOrMalformedFilesNameTheFile) {
    EXPECT_EQ(SoundBank::load("/nonexistent/sounds.json").error(),
              "/nonexistent/sounds.json: cannot be read (no such file)");

    const std::string error = SoundBank::parse("{\"sounds\": {", "data/sounds.json").error();
    EXPECT_EQ(error.rfind("data/sounds.json:1:13: not valid JSON", 0), 0u) << error;

    const auto path = std::string(SK_BINARY_DIR) + "/SoundBankTest-broken.json";
    // The stream is a temporary and closes here, so load finds the whole text. The clip lacks its
    // voices as well, but the message expected below speaks of the volume alone: one problem is
    // reported at a time.
    std::ofstream(path) << R"({"sounds": {"x": {"length": 1, "loop": false}}})";
    EXPECT_EQ(SoundBank::load(path).error(),
              path + ": sounds.x.volume: missing (expected a positive number no greater than 1)");
    std::remove(path.c_str());
}

}  // namespace
}  // namespace engine
