/*
 * Turns JSON text into a catalogue of checked particle presets, each stored beside its calm form
 * under the same name. loadFile() feeds parse(), which hands each named entry to readPreset();
 * that in turn reads its fields through a FieldReader and the list helpers. The first bad field
 * throws, and parse() catches this and returns it as an error, so a caller gets either the whole
 * catalogue or one message. After loading, lookups go by name into two maps with the same keys,
 * and a process-wide counter numbers the catalogues so that kept pointers can be told stale.
 */
#include "engine/particles/ParticlePresets.h"

#include <atomic>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/DataFile.h"

namespace engine {

namespace {

using nlohmann::json;

// Bounds both a burst's count and a preset's maxParticles. The two error messages spell the number
// out, so they have to change with it.
constexpr int kParticleLimit = 10000;

// Thrown inside the loader only, and turned into its result before it returns.
struct ParticlePresetError {
    // Already complete, with file, field path and problem, so parse() can return it unchanged.
    std::string message;
};

// Reads the fields of one JSON object, remembering where it sits in the file so that every
// complaint names the file and the full field path.
class FieldReader {
public:
    // The object and the file name are kept by reference, so a reader must not outlive the parsed
    // document or the caller's file string. The path is its own copy because element() builds a
    // new one for each entry.
    FieldReader(const json& object, std::string path, const std::string& file)
        : object_(object), path_(std::move(path)), file_(file) {}

    // Joins the path and the field: path "presets.spark" with field "rate" reads
    // "presets.spark.rate". An empty field reports the object itself, without a trailing dot.
    [[noreturn]] void fail(std::string_view field, std::string_view problem) const {
        std::string where = path_;
        if (!field.empty() && field.front() != '[') where += '.';
        where += field;
        throw ParticlePresetError{file_ + ": " + where + ": " + std::string(problem)};
    }

    bool has(const char* field) const { return object_.contains(field); }

    const json& require(const char* field) const {
        if (!has(field)) fail(field, "missing");
        return object_.at(field);
    }

    // Without this, a misspelt optional field would be ignored and its default used in silence.
    void rejectUnknown(std::initializer_list<std::string_view> known) const {
        for (const auto& [key, value] : object_.items()) {
            if (std::find(known.begin(), known.end(), key) == known.end())
                fail(key, "unknown field");
        }
    }

    // The fallback is for an absent field only; a field that is present but null is still refused
    // as not being a number.
    float number(const char* field, float fallback) const {
        return has(field) ? numberOf(object_.at(field), field) : fallback;
    }
    float requiredNumber(const char* field) const { return numberOf(require(field), field); }

    int integer(const char* field, int fallback) const {
        if (!has(field)) return fallback;
        const json& v = object_.at(field);
        if (!v.is_number_integer()) fail(field, "expected a whole number");
        // A double holds every int exactly, so the bounds are compared without rounding.
        // Converting straight to int would silently change a value such as 3000000000.
        const double n = v.get<double>();
        if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) {
            fail(field, "whole number out of range");
        }
        return v.get<int>();
    }

    bool requiredBool(const char* field) const {
        const json& v = require(field);
        if (!v.is_boolean()) fail(field, "expected true or false");
        return v.get<bool>();
    }

    std::string requiredName(const char* field) const {
        const json& v = require(field);
        // The type is tested first because get_ref throws the JSON library's own exception on a
        // non-string, and parse() catches only ParticlePresetError around the field reading.
        if (!v.is_string() || v.get_ref<const std::string&>().empty()) {
            fail(field, "expected a non-empty name");
        }
        return v.get<std::string>();
    }

    FloatRange range(const char* field, FloatRange fallback) const {
        return has(field) ? rangeOf(object_.at(field), field) : fallback;
    }
    FloatRange requiredRange(const char* field) const { return rangeOf(require(field), field); }

    Color colorOf(const json& v, std::string_view field) const {
        const auto channel = [](const json& c) {
            return c.is_number() && c.get<double>() >= 0.0 && c.get<double>() <= 1.0;
        };
        // The tests run in this order so that size and channels are looked at only once the value
        // is known to be a list; the channel test likewise checks for a number before converting.
        if (!v.is_array() || v.size() != 4 || !std::all_of(v.begin(), v.end(), channel)) {
            fail(field, "expected [r, g, b, a] with each channel in 0..1");
        }
        return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v[3].get<float>()};
    }

    const json& object() const { return object_; }
    const std::string& path() const { return path_; }
    const std::string& file() const { return file_; }

private:
    float numberOf(const json& v, std::string_view field) const {
        if (!v.is_number()) fail(field, "expected a number");
        return finiteFloat(v, field);
    }

    // A number beyond float range would become infinite and spread to every particle.
    float finiteFloat(const json& v, std::string_view field) const {
        const double d = v.get<double>();
        // The negated form also refuses NaN, for which every comparison is false. A value such as
        // 1e39 fits a double but not a float and stops here.
        if (!(std::abs(d) <= std::numeric_limits<float>::max())) fail(field, "number out of range");
        return static_cast<float>(d);
    }

    FloatRange rangeOf(const json& v, std::string_view field) const {
        // A single number is accepted as a range of one value: "speed": 2 reads as [2, 2].
        if (v.is_number()) return {finiteFloat(v, field), finiteFloat(v, field)};
        if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) {
            fail(field, "expected [min, max]");
        }
        const FloatRange r{finiteFloat(v[0], field), finiteFloat(v[1], field)};
        // Equal ends pass, so [2, 2] is a fixed value while [3, 1] is refused. Callers rely on
        // this order and check only min against a lower limit.
        if (r.min > r.max) fail(field, "min is greater than max");
        return r;
    }

    const json& object_;
    std::string path_;
    const std::string& file_;
};

// An empty list passes; a caller that needs at least one entry checks for it.
const json& requireArray(const FieldReader& in, const char* field) {
    const json& v = in.require(field);
    if (!v.is_array()) in.fail(field, "expected a list");
    return v;
}

// Makes a reader for entry i, so a fault inside it reads like "presets.spark.bursts[1].time". For
// an entry that is not an object, the reader is built on the parent merely to report the extended
// path.
FieldReader element(const FieldReader& in, const char* field, std::size_t i, const json& v) {
    const std::string where = in.path() + "." + field + "[" + std::to_string(i) + "]";
    if (!v.is_object()) FieldReader(in.object(), where, in.file()).fail("", "expected an object");
    return FieldReader(v, where, in.file());
}

// Life-fraction keys must lie in 0..1 and go forward, or the curve would be ambiguous.
float keyTime(const FieldReader& key, float previous) {
    const float t = key.requiredNumber("t");
    if (t < 0.0f || t > 1.0f) key.fail("t", "expected a number in 0..1");
    // Only a step backwards is refused: after a key at 0.5, another at 0.5 passes and one at 0.4
    // does not. Callers pass 0 as the previous time of the first key, so a curve may begin later
    // than 0.
    if (t < previous) key.fail("t", "keys must be in increasing t");
    return t;
}

// The duration must already be read and checked, since burst times are measured against it.
std::vector<ParticleBurst> readBursts(const FieldReader& in, float duration) {
    std::vector<ParticleBurst> bursts;
    if (!in.has("bursts")) return bursts;
    const json& list = requireArray(in, "bursts");
    for (std::size_t i = 0; i < list.size(); ++i) {
        const FieldReader burst = element(in, "bursts", i, list[i]);
        burst.rejectUnknown({"time", "count"});
        const float time = burst.requiredNumber("time");
        // The end is excluded because a time equal to the duration belongs to the next cycle: with
        // a duration of 1, a burst at 0 is accepted and one at 1 is not.
        if (time < 0.0f || time >= duration) burst.fail("time", "expected a time in [0, duration)");
        // Asked for first so that an absent count is reported as missing, not as the fallback 0
        // being out of range.
        burst.require("count");
        const int count = burst.integer("count", 0);
        if (count < 1 || count > kParticleLimit) burst.fail("count", "expected 1 to 10000");
        bursts.push_back({time, count});
    }
    return bursts;
}

// Either a start and end multiplier, {"start": 1, "end": 0}, or keys [{"t": 0, "size": 1}, ...].
std::vector<SizeKey> readSizeOverLife(const FieldReader& in) {
    if (!in.has("sizeOverLife")) return {{0.0f, 1.0f}};
    const json& v = in.object().at("sizeOverLife");
    if (v.is_object()) {
        const FieldReader ends(v, in.path() + ".sizeOverLife", in.file());
        ends.rejectUnknown({"start", "end"});
        // The short form becomes two ordinary keys: start 1 and end 0 give (0, 1) and (1, 0), so
        // later code handles one representation.
        return {{0.0f, ends.requiredNumber("start")}, {1.0f, ends.requiredNumber("end")}};
    }
    if (!v.is_array() || v.empty()) {
        in.fail("sizeOverLife", "expected {\"start\": s, \"end\": e} or a list of keys");
    }
    std::vector<SizeKey> keys;
    for (std::size_t i = 0; i < v.size(); ++i) {
        const FieldReader key = element(in, "sizeOverLife", i, v[i]);
        key.rejectUnknown({"t", "size"});
        const float t = keyTime(key, keys.empty() ? 0.0f : keys.back().t);
        const float size = key.requiredNumber("size");
        if (size < 0.0f) key.fail("size", "expected a multiplier of at least 0");
        keys.push_back({t, size});
    }
    return keys;
}

std::vector<ColorKey> readColorOverLife(const FieldReader& in) {
    if (!in.has("colorOverLife")) return {{0.0f, Color::white()}};
    const json& list = requireArray(in, "colorOverLife");
    if (list.empty()) in.fail("colorOverLife", "expected at least one key");
    std::vector<ColorKey> keys;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const FieldReader key = element(in, "colorOverLife", i, list[i]);
        key.rejectUnknown({"t", "color"});
        const float t = keyTime(key, keys.empty() ? 0.0f : keys.back().t);
        keys.push_back({t, key.colorOf(key.require("color"), "color")});
    }
    return keys;
}

std::vector<Color> readTints(const FieldReader& in) {
    std::vector<Color> tints;
    if (!in.has("tints")) return tints;
    const json& list = requireArray(in, "tints");
    for (std::size_t i = 0; i < list.size(); ++i) {
        // Tints are plain lists, not objects, so they get no reader of their own; the index goes
        // into the field name for the error message instead.
        const std::string field = std::string("tints[").append(std::to_string(i)).append("]");
        tints.push_back(in.colorOf(list[i], field));
    }
    return tints;
}

// Fields are read in a deliberate order where one depends on another: duration before bursts, and
// bursts before the check that something is emitted.
ParticlePreset readPreset(const std::string& name, const json& v, const std::string& file) {
    const std::string path = "presets." + name;
    if (!v.is_object()) FieldReader(v, path, file).fail("", "expected an object");
    const FieldReader in(v, path, file);
    in.rejectUnknown({"sprite", "rate", "bursts", "duration", "looping", "lifetime", "speed",
                      "direction", "spread", "gravity", "size", "sizeOverLife", "colorOverLife",
                      "tints", "rotation", "rotationSpeed", "maxParticles", "sortingOrder"});

    ParticlePreset p;
    p.name = name;
    p.sprite = in.requiredName("sprite");
    p.duration = in.requiredNumber("duration");
    if (p.duration <= 0.0f) in.fail("duration", "expected seconds above 0");
    p.looping = in.requiredBool("looping");
    p.rate = in.number("rate", 0.0f);
    if (p.rate < 0.0f) in.fail("rate", "expected particles per second of at least 0");
    p.bursts = readBursts(in, p.duration);
    // Either source of particles is enough, so a rate of 0 is refused only when there are no
    // bursts as well.
    if (p.rate == 0.0f && p.bursts.empty()) in.fail("rate", "emits nothing: give a rate or bursts");

    p.lifetime = in.requiredRange("lifetime");
    if (p.lifetime.min <= 0.0f) in.fail("lifetime", "expected seconds above 0");
    p.speed = in.requiredRange("speed");
    p.direction = in.number("direction", 90.0f);
    p.spread = in.number("spread", 0.0f);
    if (p.spread < 0.0f || p.spread > 360.0f) in.fail("spread", "expected degrees in 0..360");
    p.gravity = in.number("gravity", 0.0f);

    p.size = in.requiredRange("size");
    if (p.size.min < 0.0f) in.fail("size", "expected world units of at least 0");
    p.sizeOverLife = readSizeOverLife(in);
    p.colorOverLife = readColorOverLife(in);
    p.tints = readTints(in);
    p.rotation = in.range("rotation", {0.0f, 0.0f});
    p.rotationSpeed = in.range("rotationSpeed", {0.0f, 0.0f});

    in.require("maxParticles");
    p.maxParticles = in.integer("maxParticles", 0);
    if (p.maxParticles < 1 || p.maxParticles > kParticleLimit) {
        in.fail("maxParticles", "expected 1 to 10000");
    }
    p.sortingOrder = in.integer("sortingOrder", 0);
    return p;
}

}  // namespace

LoadResult<ParticlePresets> ParticlePresets::loadFile(const std::string& path) {
    LoadResult<std::string> text = readDataFile(path);
    // The reader's error is passed on as it is; the path doubles as the source name in parse()'s
    // own messages.
    if (!text) return LoadError{text.error()};
    return parse(*text, path);
}

LoadResult<ParticlePresets> ParticlePresets::parse(std::string_view jsonText,
                                                   const std::string& sourceName) {
    LoadResult<json> parsed = parseJson(jsonText, sourceName);
    if (!parsed) return LoadError{parsed.error()};
    const json& root = *parsed;
    // The presence test comes before the indexing, because indexing a const JSON object with an
    // absent key is undefined behaviour.
    if (!root.is_object() || !root.contains("presets") || !root["presets"].is_object()) {
        return LoadError{sourceName + ": presets: expected an object of named presets"};
    }
    ParticlePresets catalogue;
    try {
        for (const auto& [name, value] : root["presets"].items()) {
            if (name.empty()) return LoadError{sourceName + ": presets: empty preset name"};
            // The reference stays valid while more presets are added, since a std::map does not
            // move its elements on insertion.
            const ParticlePreset& read =
                catalogue.presets_.emplace(name, readPreset(name, value, sourceName)).first->second;
            catalogue.calm_.emplace(name, calmed(read));
        }
    } catch (ParticlePresetError& e) {
        // Caught by non-const reference so that the message can be moved out. The partly filled
        // catalogue is dropped here.
        return LoadError{std::move(e.message)};
    }
    return catalogue;
}

// Counts up before returning, so the first stamp is 1 and 0 stays free for ParticleSystem to mean
// "none yet". The counter is atomic so that catalogues made on different threads still get
// different numbers.
std::uint64_t ParticlePresets::Stamp::next() {
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

// The map's transparent comparison takes the string_view directly, without building a string. The
// pointer refers into this catalogue and is good only while its presets are not replaced.
const ParticlePreset* ParticlePresets::find(std::string_view name) const {
    const auto it = presets_.find(name);
    return it == presets_.end() ? nullptr : &it->second;
}

// Matches by name alone, not by address or contents. For an unknown name the argument itself comes
// back, so the result then lives only as long as the caller's preset.
const ParticlePreset& ParticlePresets::calm(const ParticlePreset& preset) const {
    const auto it = calm_.find(preset.name);
    return it == calm_.end() ? preset : it->second;
}

// The order comes from the map and compares characters by code, so "Zap" precedes "bubble".
std::vector<std::string> ParticlePresets::names() const {
    std::vector<std::string> out;
    out.reserve(presets_.size());
    for (const auto& entry : presets_) out.push_back(entry.first);
    return out;
}

}  // namespace engine
