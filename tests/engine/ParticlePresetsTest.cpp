/*
 * Checks how particle presets are read from JSON and how they behave once loaded. Parsing gives
 * either a set of presets to look up by name or an error text that leads with the file name and,
 * where it applies, the path of the bad field. The error tests edit one valid preset and compare
 * whole messages, while the others read values back, sample the size and colour curves, and run
 * the game's own presets through a particle system for ten simulated seconds.
 */
#include "engine/particles/ParticlePresets.h"

#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/Random.h"
#include "engine/particles/ParticleSystem.h"

namespace {

using engine::Color;
using engine::ParticlePreset;
using engine::ParticlePresets;
using nlohmann::json;

// A complete, valid preset that each broken case changes in one place.
json validPreset() {
    // Optional fields such as spread and gravity are left out, so a case that names one adds it
    // rather than replacing it. Both burst times lie inside the duration of 1.0, which the burst
    // cases rely on.
    return json::parse(R"({
        "sprite": "drop", "duration": 1.0, "looping": true, "rate": 20,
        "bursts": [{"time": 0, "count": 3}, {"time": 0.5, "count": 2}],
        "lifetime": [0.5, 1.0], "speed": [1, 2], "size": [0.1, 0.2],
        "sizeOverLife": [{"t": 0, "size": 1}, {"t": 1, "size": 0.5}],
        "colorOverLife": [{"t": 0, "color": [1, 1, 1, 1]}, {"t": 1, "color": [1, 1, 1, 0]}],
        "tints": [[1, 0.5, 0.5, 1], [0.5, 0.5, 1, 1]],
        "maxParticles": 50
    })");
}

// Text that parses gives "(no error)", so a broken case that is wrongly accepted shows up as a
// readable mismatch.
std::string errorOf(const std::string& text) {
    const auto loaded = ParticlePresets::parse(text, "test.json");
    return loaded ? "(no error)" : loaded.error();
}

// One change to the valid preset: the value at a JSON pointer, or its removal.
struct Edit {
    // Array positions count from zero: "/bursts/1/count" is the count of the second burst.
    const char* pointer;
    json value;
};
// Marks a field to be removed. A discarded value is never real JSON data, whereas null would be a
// value that a preset could hold.
const json kRemove = json(json::value_t::discarded);

// The message is only the part after "test.json: presets.watr.", which the test puts in front. The
// text in what is printed when a comparison fails.
struct BrokenCase {
    const char* what;
    std::vector<Edit> edits;
    const char* message;
};

TEST(ParticlePresetsTest, BrokenPresetsNameTheFileAndTheField) {
    // Several cases sit right on a limit: a burst at 1.0 equals the duration, and the allowed
    // range excludes its end. 1e39 is a valid double but lies beyond the largest float, about
    // 3.4e38, so it passes as JSON and must be caught when it is narrowed.
    const BrokenCase cases[] = {
        {"range as text", {{"/lifetime", "1"}}, "lifetime: expected [min, max]"},
        {"range of three", {{"/speed", {1, 2, 3}}}, "speed: expected [min, max]"},
        {"range reversed", {{"/size", {0.3, 0.1}}}, "size: min is greater than max"},
        {"immortal particles", {{"/lifetime", {0, 1}}}, "lifetime: expected seconds above 0"},
        {"no sprite", {{"/sprite", kRemove}}, "sprite: missing"},
        {"empty sprite", {{"/sprite", ""}}, "sprite: expected a non-empty name"},
        {"looping as text", {{"/looping", "yes"}}, "looping: expected true or false"},
        {"zero duration", {{"/duration", 0}}, "duration: expected seconds above 0"},
        {"negative rate", {{"/rate", -1}}, "rate: expected particles per second of at least 0"},
        {"emits nothing",
         {{"/rate", kRemove}, {"/bursts", kRemove}},
         "rate: emits nothing: give a rate or bursts"},
        {"fractional burst",
         {{"/bursts/1/count", 2.5}},
         "bursts[1].count: expected a whole number"},
        {"burst after the cycle",
         {{"/bursts/0/time", 1.0}},
         "bursts[0].time: expected a time in [0, duration)"},
        {"burst not an object", {{"/bursts/1", 4}}, "bursts[1]: expected an object"},
        {"colour of three",
         {{"/colorOverLife/1/color", {1, 1, 1}}},
         "colorOverLife[1].color: expected [r, g, b, a] with each channel in 0..1"},
        {"colour above 1",
         {{"/colorOverLife/0/color", {1, 1.5, 1, 1}}},
         "colorOverLife[0].color: expected [r, g, b, a] with each channel in 0..1"},
        {"key before the start",
         {{"/colorOverLife/1/t", -0.1}},
         "colorOverLife[1].t: expected a number in 0..1"},
        {"keys out of order",
         {{"/sizeOverLife/0/t", 0.8}, {"/sizeOverLife/1/t", 0.2}},
         "sizeOverLife[1].t: keys must be in increasing t"},
        {"shorthand without end", {{"/sizeOverLife", {{"start", 1}}}}, "sizeOverLife.end: missing"},
        {"bad tint",
         {{"/tints/1", "blue"}},
         "tints[1]: expected [r, g, b, a] with each channel in 0..1"},
        {"no capacity", {{"/maxParticles", 0}}, "maxParticles: expected 1 to 10000"},
        {"capacity missing", {{"/maxParticles", kRemove}}, "maxParticles: missing"},
        {"spread too wide", {{"/spread", 400}}, "spread: expected degrees in 0..360"},
        {"misspelt field", {{"/lifetme", {1, 2}}}, "lifetme: unknown field"},
        {"gravity beyond a float", {{"/gravity", 1e39}}, "gravity: number out of range"},
        {"speed beyond a float", {{"/speed", {0, -1e39}}}, "speed: number out of range"},
    };
    for (const BrokenCase& c : cases) {
        // A fresh copy for each case, so that no edit leaks into the next one.
        json preset = validPreset();
        for (const Edit& edit : c.edits) {
            const json::json_pointer at(edit.pointer);
            // A key can only be erased from the object that holds it, hence the parent pointer:
            // for "/bursts" the parent is the preset itself and the key is "bursts".
            if (edit.value.is_discarded()) {
                preset[at.parent_pointer()].erase(at.back());
            } else {
                // Assigning through a pointer creates a missing key, which is how "/spread" and
                // the misspelt "/lifetme" get into the preset.
                preset[at] = edit.value;
            }
        }
        const json root = {{"presets", {{"watr", preset}}}};
        EXPECT_EQ(errorOf(root.dump()), std::string("test.json: presets.watr.") + c.message)
            << c.what;
    }
    EXPECT_EQ(errorOf(R"({"presets": {"watr": []}})"),
              "test.json: presets.watr: expected an object");
}

TEST(ParticlePresetsTest, BrokenFilesNameTheFile) {
    // Finding the prefix at position 0 means the error starts with it; the words after the bracket
    // are left unchecked. The position is line and column: the second text has 18 characters, so
    // it breaks off at column 19.
    EXPECT_EQ(errorOf("").rfind("test.json:1:1: not valid JSON (", 0), 0u) << errorOf("");
    EXPECT_EQ(errorOf(R"({"presets": {"a": )").rfind("test.json:1:19: not valid JSON (", 0), 0u)
        << errorOf(R"({"presets": {"a": )");
    // A misspelt top-level key and a root that is not an object get the same message.
    EXPECT_EQ(errorOf(R"({"preset": {}})"),
              "test.json: presets: expected an object of named presets");
    EXPECT_EQ(errorOf(R"([1, 2])"), "test.json: presets: expected an object of named presets");
    EXPECT_EQ(ParticlePresets::loadFile("/nonexistent/particles.json").error(),
              "/nonexistent/particles.json: cannot be read (no such file)");
}

TEST(ParticlePresetsTest, ReadsFieldsAndFillsDefaults) {
    json full = validPreset();
    full["direction"] = -90;
    full["spread"] = 12;
    full["gravity"] = -9.5;
    full["rotation"] = {0, 360};
    full["rotationSpeed"] = 45;  // a single number is a range of one value
    full["sortingOrder"] = 12;
    // Leaves out every field that has a default. It emits by a burst alone, without a rate, and
    // gives its size curve in the start and end shorthand.
    json minimal = {{"sprite", "spark"},  {"duration", 2},
                    {"looping", false},   {"bursts", {{{"time", 0.25}, {"count", 7}}}},
                    {"lifetime", {1, 1}}, {"speed", {0, 0}},
                    {"size", {0.2, 0.2}}, {"sizeOverLife", {{"start", 1}, {"end", 0}}},
                    {"maxParticles", 7}};
    const json root = {{"presets", {{"watr", full}, {"Smoke", minimal}}}};
    const ParticlePresets presets = *ParticlePresets::parse(root.dump(), "test.json");

    const ParticlePreset* w = presets.find("watr");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->name, "watr");
    EXPECT_EQ(w->sprite, "drop");
    EXPECT_TRUE(w->looping);
    EXPECT_FLOAT_EQ(w->rate, 20.0f);
    ASSERT_EQ(w->bursts.size(), 2u);
    EXPECT_FLOAT_EQ(w->bursts[1].time, 0.5f);
    EXPECT_EQ(w->bursts[1].count, 2);
    EXPECT_EQ(w->lifetime, (engine::FloatRange{0.5f, 1.0f}));
    EXPECT_FLOAT_EQ(w->direction, -90.0f);
    EXPECT_FLOAT_EQ(w->spread, 12.0f);
    EXPECT_FLOAT_EQ(w->gravity, -9.5f);
    EXPECT_EQ(w->rotationSpeed, (engine::FloatRange{45.0f, 45.0f}));
    ASSERT_EQ(w->tints.size(), 2u);
    EXPECT_EQ(w->tints[0], (Color{1.0f, 0.5f, 0.5f, 1.0f}));
    EXPECT_EQ(w->maxParticles, 50);
    EXPECT_EQ(w->sortingOrder, 12);

    const ParticlePreset* s = presets.find("Smoke");
    ASSERT_NE(s, nullptr);
    // From here on the defaults show: no rate, a direction of 90, no gravity, rotation or tints,
    // and sorting order 0.
    EXPECT_FLOAT_EQ(s->rate, 0.0f);
    EXPECT_FLOAT_EQ(s->direction, 90.0f);
    EXPECT_FLOAT_EQ(s->gravity, 0.0f);
    EXPECT_EQ(s->rotation, (engine::FloatRange{0.0f, 0.0f}));
    EXPECT_TRUE(s->tints.empty());
    EXPECT_EQ(s->sortingOrder, 0);
    // Without colour keys the colour is white at any age. The size shorthand runs from 1 to 0, so
    // a quarter of the way gives 1 - 0.25 = 0.75.
    EXPECT_EQ(s->colorAt(0.7f), Color::white());
    EXPECT_FLOAT_EQ(s->sizeAt(0.25f), 0.75f);

    // Names are exact: "Smoke" and "smoke" are different presets.
    EXPECT_EQ(presets.find("smoke"), nullptr);
    EXPECT_EQ(presets.find(""), nullptr);
    // Names come in character order, where upper case precedes lower case, although root is built
    // with "watr" first.
    EXPECT_EQ(presets.names(), (std::vector<std::string>{"Smoke", "watr"}));
}

// At t 0.4 the size is halfway between the keys at 0.2 and 0.6, so 2 and 1 give 1.5. The colour is
// 0.4 / 0.5 = 0.8 of the way to its second key, so red is 0.2 and blue 0.8. Size holds its first
// value before 0.2, and colour holds its last after 0.5.
TEST(ParticlePresetsTest, CurvesInterpolateBetweenKeysAndHoldOutside) {
    ParticlePreset p;
    p.sizeOverLife = {{0.2f, 2.0f}, {0.6f, 1.0f}, {1.0f, 0.0f}};
    p.colorOverLife = {{0.0f, {1.0f, 0.0f, 0.0f, 1.0f}}, {0.5f, {0.0f, 0.0f, 1.0f, 0.0f}}};
    const struct {
        float t;
        float size;
        Color color;
    } cases[] = {
        {0.0f, 2.0f, {1.0f, 0.0f, 0.0f, 1.0f}}, {0.2f, 2.0f, {0.6f, 0.0f, 0.4f, 0.6f}},
        {0.4f, 1.5f, {0.2f, 0.0f, 0.8f, 0.2f}}, {0.8f, 0.5f, {0.0f, 0.0f, 1.0f, 0.0f}},
        {1.0f, 0.0f, {0.0f, 0.0f, 1.0f, 0.0f}},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(p.sizeAt(c.t), c.size, 1e-5f) << "t " << c.t;
        const Color got = p.colorAt(c.t);
        EXPECT_NEAR(got.r, c.color.r, 1e-5f) << "t " << c.t;
        EXPECT_NEAR(got.b, c.color.b, 1e-5f) << "t " << c.t;
        EXPECT_NEAR(got.a, c.color.a, 1e-5f) << "t " << c.t;
    }
}

// The game's scenes and scripts name these presets; a stream must also fit its capacity, or the
// water would come out with gaps.
TEST(ParticlePresetsTest, EveryGamePresetLoadsAndBehaves) {
    const ParticlePresets presets =
        *ParticlePresets::loadFile(SK_SOURCE_DIR "/data/particles.json");
    const struct {
        const char* name;
        bool looping;
    } expected[] = {
        {"particle1", false}, {"particle2", false}, {"particle3", false}, {"particle4", false},
        {"watr", true},       {"watr2", true},      {"soapP", true},      {"bubble", true},
        {"smoke", true},      {"Smoke", true},      {"crack", false},     {"confettiRain", false},
    };
    for (const auto& e : expected) {
        const ParticlePreset* p = presets.find(e.name);
        ASSERT_NE(p, nullptr) << e.name;
        EXPECT_EQ(p->looping, e.looping) << e.name;
        // Rate times the longest lifetime is the most particles a steady stream has alive at once:
        // 20 per second living up to 1 second need room for 20. Bursts are not part of this sum.
        EXPECT_LE(p->rate * p->lifetime.max, static_cast<float>(p->maxParticles)) << e.name;

        engine::ParticleSystem system(*p);
        // The fixed seed makes each preset's run repeatable, whatever its place in the table.
        engine::Random random(7);
        system.play();
        // The peak is tracked because a one-off burst may have no particles left by the last
        // frame.
        std::size_t most = 0;
        // 600 steps of 1/60 second make ten seconds.
        for (int frame = 0; frame < 600; ++frame) {
            system.advance(1.0f / 60.0f, {0.0f, 0.0f, 0.0f}, *p, random);
            most = std::max(most, system.particles().size());
        }
        EXPECT_GT(most, 0u) << e.name;
        // Bursts end on their own within ten seconds; streams keep going until stopped.
        EXPECT_EQ(system.isPlaying(), e.looping) << e.name;
    }
}

}  // namespace
