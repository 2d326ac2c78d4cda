/*
 * Reads a clip catalogue from JSON, checks it strictly and builds clip descriptions that are
 * turned into samples only on request. Control runs downwards: parse() takes the document apart,
 * readClip() reads one clip and readVoice() one voice, with smaller readers for nested objects.
 * Each reader gets a Fields wrapper that carries the dotted path of its object, so a failed check
 * can throw a FieldError naming the exact place. parse() catches the first one and returns it as a
 * LoadError, dropping the partly filled bank. Order matters inside the readers: a clip's length
 * and tempo must be set before its voices are checked against them.
 */
#include "engine/audio/SoundBank.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/DataFile.h"
#include "engine/audio/ClipSamples.h"
#include "engine/audio/Synth.h"

namespace engine {

namespace {

using nlohmann::json;

// As a Range's maximum this means no upper limit; describe() compares against it so that messages
// never print "inf" for the forms it handles.
constexpr double kInf = std::numeric_limits<double>::infinity();

// The first problem found while reading the file; thrown inside the loader only and turned
// into the one-line message before load() returns.
struct FieldError {
    // Dotted place of the problem, such as "sounds.click.voices[0].gain"; parse() puts the file
    // name in front of it.
    std::string path;
    std::string message;
};

// "%g" drops trailing zeros and keeps six significant digits, so 600.0 reads "600" and 0.001 reads
// "0.001". Its longest output is far shorter than the buffer.
std::string formatNumber(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// The numbers a field accepts, together with the wording of its error, so the check and the
// message cannot disagree. Both ends are included unless openMin is set.
struct Range {
    double min = 0.0;
    double max = kInf;
    bool openMin = false;  // the minimum itself is not allowed

    // NaN fails both comparisons and so lies in no range.
    bool contains(double v) const { return (openMin ? v > min : v >= min) && v <= max; }
    std::string describe() const {
        // A minimum of zero that is itself excluded reads better as "positive": {0, 600, true}
        // gives "expected a positive number no greater than 600".
        if (openMin && min == 0.0) {
            const std::string upTo = max == kInf ? "" : " no greater than " + formatNumber(max);
            return "expected a positive number" + upTo;
        }
        // This wording always prints the maximum, so an open minimum other than zero should come
        // with a finite one.
        if (openMin)
            return "expected a number above " + formatNumber(min) + " and at most " +
                   formatNumber(max);
        if (max == kInf) return "expected a number of at least " + formatNumber(min);
        return "expected a number from " + formatNumber(min) + " to " + formatNumber(max);
    }
};

constexpr Range kUnit{0.0, 1.0};
constexpr Range kSeconds{0.0, 60.0};
constexpr Range kAudibleHz{20.0, 20000.0};

std::string joinNames(std::initializer_list<std::string_view> names) {
    std::string out;
    for (auto n : names) {
        if (!out.empty()) out += ", ";
        out += n;
    }
    return out;
}

// One JSON object being read: hands out its fields by name with their dotted paths, and
// refuses fields that are not expected there (a misspelt field would otherwise be ignored).
class Fields {
public:
    // Keeps a reference to `value`, not a copy, so the JSON document must outlive this object; the
    // path is its own copy. Checking for an object here lets the other methods look up keys
    // without asking again.
    Fields(const json& value, std::string path) : value_(value), path_(std::move(path)) {
        if (!value_.is_object()) {
            throw FieldError{path_.empty() ? "(top level)" : path_, "expected an object"};
        }
    }

    const std::string& path() const { return path_; }
    // The top level has an empty path, and then the key stands alone: "sounds" rather than
    // ".sounds".
    std::string pathOf(std::string_view key) const {
        return path_.empty() ? std::string(key) : path_ + "." + std::string(key);
    }
    // True for a field that is present but null. Such a field is not treated as absent: it goes on
    // to the type checks, which refuse it.
    bool has(std::string_view key) const { return value_.contains(key); }
    // Call only for a key that has() has confirmed. A missing key makes the JSON library throw its
    // own exception, which parse() does not catch, as it handles FieldError only.
    const json& at(std::string_view key) const { return value_.at(key); }

    /// Refuses any field whose name `explain` does not accept; `explain` returns an empty string
    /// for an accepted name and the reason otherwise.
    template <typename Explain>
    void onlyKnown(Explain explain) const {
        // Stops at the first refused name, so one misspelt field is reported at a time.
        for (const auto& [key, unused] : value_.items()) {
            const std::string why = explain(key);
            if (!why.empty()) throw FieldError{pathOf(key), why};
        }
    }
    void onlyKnown(std::initializer_list<std::string_view> allowed) const {
        onlyKnown([&](const std::string& key) -> std::string {
            if (std::find(allowed.begin(), allowed.end(), key) != allowed.end()) return {};
            return "unknown field (expected one of " + joinNames(allowed) + ")";
        });
    }

    /// A required number.
    double number(std::string_view key, Range range) const {
        if (!has(key)) throw FieldError{pathOf(key), "missing (" + range.describe() + ")"};
        return checked(key, range);
    }
    /// An optional number, `fallback` when absent.
    double number(std::string_view key, Range range, double fallback) const {
        // The fallback is returned without a range check. readClip() relies on this: its tempo
        // falls back to 0, outside the allowed 20 to 400, to mean that none was given.
        return has(key) ? checked(key, range) : fallback;
    }
    // The range is checked on the double, before the value is narrowed to float.
    float real(std::string_view key, Range range) const {
        return static_cast<float>(number(key, range));
    }
    float real(std::string_view key, Range range, double fallback) const {
        return static_cast<float>(number(key, range, fallback));
    }

    bool boolean(std::string_view key) const {
        if (!has(key)) throw FieldError{pathOf(key), "missing (expected true or false)"};
        if (!at(key).is_boolean()) throw FieldError{pathOf(key), "expected true or false"};
        return at(key).get<bool>();
    }

    std::int64_t integer(std::string_view key, std::int64_t min, std::int64_t max,
                         std::int64_t fallback) const {
        const std::string expected =
            "expected a whole number from " + std::to_string(min) + " to " + std::to_string(max);
        if (!has(key)) return fallback;
        const json& v = at(key);
        // Goes by how the number is written: 5.0 is a floating-point value in JSON and is refused,
        // although it is whole.
        if (!v.is_number_integer()) throw FieldError{pathOf(key), expected};
        // A value above the signed 64-bit maximum would turn negative in the conversion below, so
        // unsigned values are compared with the maximum first. The cast of `max` needs it to be
        // zero or more.
        if (v.is_number_unsigned() && v.get<std::uint64_t>() > static_cast<std::uint64_t>(max)) {
            throw FieldError{pathOf(key), expected};
        }
        const auto n = v.get<std::int64_t>();
        if (n < min || n > max) throw FieldError{pathOf(key), expected};
        return n;
    }

    // Matches the text exactly, case included, and lists the names in the error in the order of
    // `options`. A value that is not a string ends in the same error as an unknown name.
    template <typename Enum>
    Enum choice(std::string_view key,
                std::initializer_list<std::pair<std::string_view, Enum>> options) const {
        std::string names;
        for (const auto& [name, unused] : options)
            names += (names.empty() ? "" : ", ") + std::string(name);
        const std::string expected = "expected one of " + names;
        if (!has(key)) throw FieldError{pathOf(key), "missing (" + expected + ")"};
        if (at(key).is_string()) {
            const auto text = at(key).get<std::string>();
            for (const auto& [name, value] : options) {
                if (name == text) return value;
            }
        }
        throw FieldError{pathOf(key), expected};
    }

private:
    // A value of the wrong type and one out of range give the same message, since describe()
    // states both the kind and the limits.
    double checked(std::string_view key, Range range) const {
        const json& v = at(key);
        if (!v.is_number() || !range.contains(v.get<double>())) {
            throw FieldError{pathOf(key), range.describe()};
        }
        return v.get<double>();
    }

    // Points into the document that parse() holds for the whole read, which is why short-lived
    // Fields objects for nested values are fine.
    const json& value_;
    std::string path_;
};

// Each absent field keeps the default that Envelope itself gives it, so the defaults live in one
// place.
Envelope readEnvelope(const Fields& f) {
    f.onlyKnown({"attack", "decay", "sustain", "release"});
    Envelope e;
    e.attack = f.real("attack", kSeconds, e.attack);
    e.decay = f.real("decay", kSeconds, e.decay);
    e.sustain = f.real("sustain", kUnit, e.sustain);
    e.release = f.real("release", kSeconds, e.release);
    return e;
}

// Both fields are required. The caller sets the depth limit because the unit differs: a fraction
// up to 1 for tremolo, semitones up to 12 for vibrato, octaves up to 4 for a filter's wobble. A
// depth of 0 is accepted and leaves the Lfo inactive.
Lfo readLfo(const Fields& f, Range depth) {
    f.onlyKnown({"rate", "depth"});
    return {f.real("rate", {0.0, 40.0, true}), f.real("depth", depth)};
}

VoiceFilter readFilter(const Fields& f) {
    f.onlyKnown({"type", "cutoff", "q", "wobble"});
    VoiceFilter filter;
    // There is no on/off field in the JSON: the presence of a filter object is what switches the
    // filter on.
    filter.enabled = true;
    filter.type = f.choice<FilterType>("type", {{"lowpass", FilterType::Lowpass},
                                                {"highpass", FilterType::Highpass},
                                                {"bandpass", FilterType::Bandpass}});
    filter.cutoff = f.real("cutoff", kAudibleHz);
    filter.q = f.real("q", {0.3, 20.0}, 0.707);
    if (f.has("wobble"))
        filter.wobble = readLfo(Fields(f.at("wobble"), f.pathOf("wobble")), {0.0, 4.0});
    return filter;
}

Bubbles readBubbles(const Fields& f) {
    f.onlyKnown({"rate", "minPitch", "maxPitch", "rise", "life"});
    Bubbles b;
    b.rate = f.real("rate", {0.0, 1000.0, true});
    b.minPitch = f.real("minPitch", kAudibleHz);
    b.maxPitch = f.real("maxPitch", kAudibleHz);
    // Equal pitches are allowed; only a reversed pair is refused.
    if (b.maxPitch < b.minPitch) {
        throw FieldError{f.pathOf("maxPitch"),
                         "expected at least minPitch (" + formatNumber(b.minPitch) + " Hz)"};
    }
    // The one optional field here, falling back to the default in Bubbles; a negative value makes
    // the pitch fall.
    b.rise = f.real("rise", {-48.0, 48.0}, b.rise);
    b.life = f.real("life", {0.001, 2.0});
    return b;
}

// Which voice fields go with which kind of voice.
constexpr std::array<std::string_view, 4> kCommonVoiceFields = {"wave", "gain", "filter",
                                                                "tremolo"};
// For tones and noise but not bubbles. A field newly read in readVoice() must also be added to one
// of these lists, or files that use it are refused.
constexpr std::array<std::string_view, 5> kTimedFields = {"start", "duration", "envelope", "notes",
                                                          "repeat"};
constexpr std::array<std::string_view, 5> kToneFields = {"pitch", "sweep", "sweepTime", "vibrato",
                                                         "detune"};
constexpr std::array<std::string_view, 1> kBubbleFields = {"bubbles"};

template <std::size_t N>
bool listed(const std::array<std::string_view, N>& list, std::string_view key) {
    return std::find(list.begin(), list.end(), key) != list.end();
}

// Used for error messages. The names must stay the same as those readVoice() accepts for "wave",
// so that a message uses the word the file does.
std::string_view waveName(VoiceSource source) {
    switch (source) {
        case VoiceSource::Sine:
            return "sine";
        case VoiceSource::Triangle:
            return "triangle";
        case VoiceSource::Square:
            return "square";
        case VoiceSource::Saw:
            return "saw";
        case VoiceSource::Noise:
            return "noise";
        case VoiceSource::Bubbles:
            return "bubbles";
    }
    return "?";
}

// The caller has made sure that "pitch" exists. A string is looked up as a note name, a number is
// taken as Hz; a name that gives no frequency and a number out of range fall through to the same
// error.
float readPitch(const Fields& f) {
    const json& v = f.at("pitch");
    if (v.is_string()) {
        if (auto hz = Melody::frequency(v.get<std::string>())) return *hz;
    } else if (v.is_number() && kAudibleHz.contains(v.get<double>())) {
        return v.get<float>();
    }
    throw FieldError{f.pathOf("pitch"),
                     "expected a note name such as \"A4\" or a number of Hz "
                     "from 20 to 20000"};
}

// A note list is one string or, for a long tune, a list of phrase strings played in order.
void readMelody(const Fields& f, const ClipInfo& clip, Voice& voice) {
    // Relies on the caller having set the voice's source and start, and on the clip's length and
    // tempo already being read.
    const json& notes = f.at("notes");
    const std::string expected = "expected a note list string or a list of them";
    Melody melody;
    std::string why;
    if (notes.is_string()) {
        if (!melody.append(notes.get<std::string>(), why)) throw FieldError{f.pathOf("notes"), why};
    } else if (notes.is_array() && !notes.empty()) {
        // The phrases are appended to one melody, so they play on without a break. Each has its
        // own path, such as "notes[2]", to show which string of a long tune is wrong.
        for (std::size_t i = 0; i < notes.size(); ++i) {
            const std::string path = f.pathOf("notes") + "[" + std::to_string(i) + "]";
            if (!notes[i].is_string()) throw FieldError{path, "expected a note list string"};
            if (!melody.append(notes[i].get<std::string>(), why)) throw FieldError{path, why};
        }
    } else {
        throw FieldError{f.pathOf("notes"), expected};
    }
    if (melody.empty()) {
        throw FieldError{f.pathOf("notes"), "expected at least one note, not only rests"};
    }
    voice.melody = std::move(melody);
    const std::string kind = "a " + std::string(waveName(voice.source)) + " voice";
    // Tones need a frequency for each note, while noise has none to follow, so the kind of notes
    // must match the kind of voice. Bubble voices never get here, as "notes" is refused for them.
    if (voice.isTone() && voice.melody->pitchless()) {
        throw FieldError{f.pathOf("notes"), kind + " needs pitched notes, not pitchless hits (x)"};
    }
    if (!voice.isTone() && !voice.melody->pitchless()) {
        throw FieldError{f.pathOf("notes"), kind + " takes pitchless hits (x), not pitched notes"};
    }
    voice.repeat = static_cast<int>(f.integer("repeat", 1, 1000, 1));
    // Tempo is optional for a clip as a whole and is demanded only here, where beats must become
    // seconds. The error belongs to the clip, so the voice part is cut off:
    // "sounds.theme.voices[0]" becomes "sounds.theme.tempo".
    if (clip.tempo <= 0.0) {
        throw FieldError{f.path().substr(0, f.path().find(".voices")) + ".tempo",
                         "missing (a voice has notes, so the clip needs a tempo in beats per "
                         "minute)"};
    }
    // Beats times 60 over tempo gives seconds. A 16-beat list played twice at 120 beats per minute
    // takes 2 * 16 * 60 / 120 = 16 s, so with a start of 1.5 it ends at 17.5 s.
    const double lasts =
        voice.start + voice.repeat * voice.melody->lengthBeats() * 60.0 / clip.tempo;
    // The small allowance keeps rounding from refusing a tune that ends exactly with the clip.
    if (lasts > clip.lengthSeconds + 1e-6) {
        throw FieldError{f.pathOf("notes"), "the notes end " + formatNumber(lasts) +
                                                " s into the clip, after its end (" +
                                                formatNumber(clip.lengthSeconds) + " s)"};
    }
}

// Reads the wave first, because it decides which other fields are allowed, and then refuses stray
// fields before reading the rest. From there a voice takes one of three routes: bubbles, a note
// list, or one held sound.
Voice readVoice(const Fields& f, const ClipInfo& clip) {
    Voice voice;
    voice.source = f.choice<VoiceSource>("wave", {{"sine", VoiceSource::Sine},
                                                  {"triangle", VoiceSource::Triangle},
                                                  {"square", VoiceSource::Square},
                                                  {"saw", VoiceSource::Saw},
                                                  {"noise", VoiceSource::Noise},
                                                  {"bubbles", VoiceSource::Bubbles}});
    const bool tone = voice.isTone();
    const bool bubbles = voice.source == VoiceSource::Bubbles;
    const std::string kind = "a " + std::string(waveName(voice.source)) + " voice";
    f.onlyKnown([&](const std::string& key) -> std::string {
        const bool ok =
            listed(kCommonVoiceFields, key) || (!bubbles && listed(kTimedFields, key)) ||
            (tone && listed(kToneFields, key)) || (bubbles && listed(kBubbleFields, key));
        if (ok) return {};
        // Separates a real field on the wrong kind of voice from a misspelling: "pitch" on noise
        // is "not used by a noise voice", while "picth" is an "unknown field". The common fields
        // need no test here, having been accepted above.
        const bool known =
            listed(kTimedFields, key) || listed(kToneFields, key) || listed(kBubbleFields, key);
        return known ? "not used by " + kind : "unknown field";
    });

    voice.gain = f.real("gain", kUnit, 1.0);
    if (f.has("filter")) voice.filter = readFilter(Fields(f.at("filter"), f.pathOf("filter")));
    if (f.has("tremolo"))
        voice.tremolo = readLfo(Fields(f.at("tremolo"), f.pathOf("tremolo")), kUnit);
    // Bubbles have no start, notes or envelope, so the voice is complete here and those members
    // keep their defaults.
    if (bubbles) {
        if (!f.has("bubbles"))
            throw FieldError{f.pathOf("bubbles"), "missing (expected an object)"};
        voice.bubbles = readBubbles(Fields(f.at("bubbles"), f.pathOf("bubbles")));
        return voice;
    }

    voice.start = f.real("start", {0.0, clip.lengthSeconds}, 0.0);
    // The range above includes its maximum, so in a 2 s clip a start of 2 passes it and is refused
    // here, as nothing would be left to sound.
    if (voice.start >= clip.lengthSeconds) {
        throw FieldError{f.pathOf("start"), "expected a number of seconds before the clip's end (" +
                                                formatNumber(clip.lengthSeconds) + " s)"};
    }
    if (f.has("envelope"))
        voice.envelope = readEnvelope(Fields(f.at("envelope"), f.pathOf("envelope")));
    if (tone) {
        voice.sweep = f.real("sweep", {-48.0, 48.0}, 0.0);
        voice.sweepTime = f.real("sweepTime", kSeconds, 0.0);
        voice.detune = f.real("detune", {0.0, 100.0}, 0.0);
        if (f.has("vibrato"))
            voice.vibrato = readLfo(Fields(f.at("vibrato"), f.pathOf("vibrato")), {0.0, 12.0});
    }
    // Notes bring their own lengths and pitches, so a duration or pitch beside them would be
    // contradictory and is refused rather than ignored. For noise, "pitch" has already been
    // refused as an unused field.
    if (f.has("notes")) {
        if (f.has("duration")) {
            throw FieldError{f.pathOf("duration"),
                             "not used with notes (each note has its own length)"};
        }
        if (tone && f.has("pitch")) {
            throw FieldError{f.pathOf("pitch"), "not used with notes (the notes give the pitch)"};
        }
        readMelody(f, clip, voice);
        return voice;
    }
    // Reached only without notes, where there is nothing to repeat.
    if (f.has("repeat")) throw FieldError{f.pathOf("repeat"), "only used with notes"};
    if (tone) {
        if (!f.has("pitch")) {
            throw FieldError{f.pathOf("pitch"), "missing (" + kind +
                                                    " without notes needs a pitch in Hz or a note "
                                                    "name)"};
        }
        voice.pitch = readPitch(f);
    }
    // Left unset when absent, which is not the same as zero: the voice is then held to suit the
    // clip's end, or through the whole loop.
    if (f.has("duration")) voice.duration = f.real("duration", {0.0, 600.0, true});
    // A voice that sounds through a whole loop has no moment to glide or fade at; it would
    // break the seam.
    if (clip.loop && !voice.duration) {
        // Tests presence, not value, so even a sweep of 0 is refused here.
        for (const std::string_view key : {"envelope", "sweep"}) {
            if (f.has(key)) {
                throw FieldError{f.pathOf(key),
                                 "not used by a voice that sounds through the whole "
                                 "loop (give it a duration or notes)"};
            }
        }
    }
    return voice;
}

Echo readEcho(const Fields& f, double clipLength) {
    f.onlyKnown({"delay", "feedback", "mix"});
    Echo echo;
    echo.delay = f.real("delay", {0.0, 2.0, true});
    // Two limits apply: at most 2 s, and shorter than the clip. A 0.5 s clip therefore refuses a
    // delay of 0.5, although the range accepts it.
    if (echo.delay >= clipLength) {
        throw FieldError{f.pathOf("delay"), "expected less than the clip's length (" +
                                                formatNumber(clipLength) + " s)"};
    }
    // The limit stays below 1, the point from which a feedback echo no longer dies away.
    echo.feedback = f.real("feedback", {0.0, 0.9});
    echo.mix = f.real("mix", kUnit);
    return echo;
}

// FNV-1a: a stable seed from the clip's name, the same on every platform.
std::uint64_t seedOf(std::string_view name) {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (const char c : name) {
        // Plain char is signed on some platforms. Without the cast a byte above 127 would be
        // sign-extended there and give a different hash.
        hash ^= static_cast<unsigned char>(c);
        // Unsigned arithmetic wraps modulo 2 to the 64th, which the hash depends on.
        hash *= 0x100000001b3ull;
    }
    return hash;
}

// Length, loop and tempo are read before the voices because readVoice() and readMelody() check
// against them; moving the voices up would test them against defaults.
ClipInfo readClip(const Fields& f, std::string_view name) {
    f.onlyKnown({"length", "loop", "volume", "role", "tempo", "seed", "echo", "voices"});
    ClipInfo clip;
    clip.lengthSeconds = f.number("length", {0.0, 600.0, true});
    if (f.has("role"))
        clip.role = f.choice<ClipRole>("role", {{"effect", ClipRole::Effect},
                                                {"success", ClipRole::Success},
                                                {"music", ClipRole::Music}});
    clip.loop = f.boolean("loop");
    clip.volume = f.real("volume", {0.0, 1.0, true});
    // The fallback of 0 marks a clip without a tempo, which readMelody() refuses if a voice has
    // notes.
    clip.tempo = f.number("tempo", {20.0, 400.0}, 0.0);
    // Without a seed in the file the clip's name supplies one, so renaming such a clip changes its
    // seed. The shift by one bit keeps the hash within the signed 64-bit range that integer()
    // works in.
    clip.seed =
        static_cast<std::uint64_t>(f.integer("seed", 0, std::numeric_limits<std::int64_t>::max(),
                                             static_cast<std::int64_t>(seedOf(name) >> 1)));
    if (f.has("echo"))
        clip.echo = readEcho(Fields(f.at("echo"), f.pathOf("echo")), clip.lengthSeconds);
    if (!f.has("voices"))
        throw FieldError{f.pathOf("voices"), "missing (expected a list of voices)"};
    const json& voices = f.at("voices");
    if (!voices.is_array() || voices.empty()) {
        throw FieldError{f.pathOf("voices"), "expected a non-empty list of voices"};
    }
    for (std::size_t i = 0; i < voices.size(); ++i) {
        // The index becomes part of the path, giving "sounds.click.voices[0]". readMelody()
        // searches for ".voices" to get back to the clip's path, so the two must change together.
        const Fields voice(voices[i], f.pathOf("voices") + "[" + std::to_string(i) + "]");
        clip.voices.push_back(readVoice(voice, clip));
    }
    return clip;
}

}  // namespace

// A syntax error from parseJson() is passed on as it is; a problem with the content comes back as
// file, path and message. The result is a complete bank or an error, never a bank with some clips
// left out.
LoadResult<SoundBank> SoundBank::parse(std::string_view text, const std::string& fileName) {
    LoadResult<json> parsed = parseJson(text, fileName);
    if (!parsed) return LoadError{parsed.error()};
    // The Fields objects below refer into this document, so it has to stay alive until the last
    // clip is read.
    const json& document = *parsed;
    SoundBank bank;
    try {
        const Fields top(document, "");
        top.onlyKnown({"sounds"});
        if (!top.has("sounds")) throw FieldError{"sounds", "missing (expected an object of clips)"};
        const json& sounds = top.at("sounds");
        if (!sounds.is_object() || sounds.empty()) {
            throw FieldError{"sounds", "expected a non-empty object of clips by name"};
        }
        for (const auto& [name, value] : sounds.items()) {
            const std::string path = "sounds." + name;
            if (name.empty()) throw FieldError{path, "a clip needs a name"};
            // Names within a JSON object are unique, so emplace() does not meet a name that is
            // already there.
            bank.clips_.emplace(name, readClip(Fields(value, path), name));
        }
    } catch (const FieldError& e) {
        // Gives, for example, "data/sounds.json: sounds.click.loop: expected true or false".
        return LoadError{fileName + ": " + e.path + ": " + e.message};
    }
    return bank;
}

LoadResult<SoundBank> SoundBank::load(const std::filesystem::path& path) {
    LoadResult<std::string> text = readDataFile(path);
    if (!text) return LoadError{text.error()};
    return parse(*text, path.string());
}

// The pointer leads into the bank's own map and is valid only while the bank keeps that clip. The
// map's transparent comparison lets a string_view be looked up without building a string.
const ClipInfo* SoundBank::find(std::string_view name) const {
    const auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : &it->second;
}

// The map is sorted by name, so the list needs no sorting of its own.
std::vector<std::string> SoundBank::names() const {
    std::vector<std::string> out;
    out.reserve(clips_.size());
    for (const auto& [name, unused] : clips_) out.push_back(name);
    return out;
}

// Nothing is cached: each call synthesises the clip again, so a caller that plays it often should
// keep the result.
std::vector<float> SoundBank::renderFloat(std::string_view name, int sampleRate) const {
    const ClipInfo* clip = find(name);
    if (clip == nullptr) return {};
    return Synth::render(*clip, sampleRate);
}

// Narrows the float rendering sample by sample, so both forms have the same length, and an unknown
// name gives an empty result here too.
std::vector<std::int16_t> SoundBank::render(std::string_view name, int sampleRate) const {
    const std::vector<float> samples = renderFloat(name, sampleRate);
    std::vector<std::int16_t> out(samples.size());
    std::transform(samples.begin(), samples.end(), out.begin(), ClipSamples::narrow);
    return out;
}

}  // namespace engine
