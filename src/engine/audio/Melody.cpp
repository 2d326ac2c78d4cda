/*
 * Turns the text of a note list into notes timed in beats, and note names into frequencies. Text
 * is cut into tokens at whitespace, and each token is split at its colon and optional @ before its
 * pitches are looked up. A running length in beats is the clock: each note starts at its current
 * value, and notes and rests both move it on. Because that clock and the hit and pitched flags
 * live in the object, a later append continues where the last one ended and is held to the same
 * rules.
 */
#include "engine/audio/Melody.h"

#include <charconv>
#include <cmath>
#include "engine/NumberText.h"

namespace engine {

namespace {

// The number must fill the whole text, so "1x" is refused, as are infinities and NaN.
std::optional<double> parseNumber(std::string_view text) {
    double value = 0.0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = readNumber(text.data(), end, value);
    if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

// The tokens are views into `text`, so they are valid only as long as its characters are.
std::vector<std::string_view> splitTokens(std::string_view text) {
    std::vector<std::string_view> tokens;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n')) ++i;
        std::size_t j = i;
        while (j < text.size() && text[j] != ' ' && text[j] != '\t' && text[j] != '\n') ++j;
        // Trailing whitespace leaves j equal to i, and no empty token is added.
        if (j > i) tokens.push_back(text.substr(i, j - i));
        i = j;
    }
    return tokens;
}

}  // namespace

std::optional<float> Melody::frequency(std::string_view name) {
    // Semitones of C D E F G A B above C.
    static constexpr int kLetterSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return std::nullopt;
    int semitone = kLetterSemitone[name[0] - 'A'];
    std::size_t pos = 1;
    if (name[pos] == '#') {
        ++semitone;
        ++pos;
    } else if (name[pos] == 'b') {
        --semitone;
        ++pos;
    }
    // Exactly one character, the octave digit, must be left. The length is tested first: for "C#"
    // pos is 2, past the end, and name[pos] is not read.
    if (pos + 1 != name.size() || name[pos] < '0' || name[pos] > '8') return std::nullopt;
    const int octave = name[pos] - '0';
    // A4 gives 12 * 5 + 9 = 69, hence 440 Hz; Cb4 gives 59, the same as B3.
    const int midi = 12 * (octave + 1) + semitone;
    return static_cast<float>(440.0 * std::pow(2.0, (midi - 69) / 12.0));
}

std::optional<Melody> Melody::parse(std::string_view text, std::string& error) {
    Melody melody;
    if (!melody.append(text, error)) return std::nullopt;
    if (melody.empty()) {
        error = "expected at least one note, not only rests";
        return std::nullopt;
    }
    return melody;
}

bool Melody::append(std::string_view text, std::string& error) {
    const auto tokens = splitTokens(text);
    if (tokens.empty()) {
        error = "expected at least one note";
        return false;
    }
    for (std::size_t index = 0; index < tokens.size(); ++index) {
        const std::string_view token = tokens[index];
        auto fail = [&](std::string_view why) {
            error = "token " + std::to_string(index + 1) + " \"" + std::string(token) +
                    "\": " + std::string(why);
            return false;
        };
        const std::size_t colon = token.find(':');
        if (colon == std::string_view::npos) return fail("expected NOTE:BEATS");
        const std::string_view pitchPart = token.substr(0, colon);
        std::string_view beatPart = token.substr(colon + 1);
        float velocity = 1.0f;
        if (const std::size_t at = beatPart.find('@'); at != std::string_view::npos) {
            const auto v = parseNumber(beatPart.substr(at + 1));
            if (!v || *v < 0.0 || *v > 1.0) return fail("loudness after @ must be from 0 to 1");
            velocity = static_cast<float>(*v);
            beatPart = beatPart.substr(0, at);
        }
        const auto beats = parseNumber(beatPart);
        if (!beats || *beats <= 0.0) return fail("beats must be a positive number");

        if (pitchPart == "r") {
            if (velocity != 1.0f) return fail("a rest has no loudness");
            lengthBeats_ += *beats;
            continue;
        }
        Note note{lengthBeats_, *beats, {}, velocity};
        if (pitchPart == "x") {
            hits_ = true;
        } else {
            std::size_t start = 0;
            // The <= lets a trailing plus be caught: "C4+" leaves start at 3, equal to the size,
            // and the empty name there is refused. After plain "C4" start is already past the
            // size.
            while (start <= pitchPart.size()) {
                std::size_t plus = pitchPart.find('+', start);
                if (plus == std::string_view::npos) plus = pitchPart.size();
                const auto hz = frequency(pitchPart.substr(start, plus - start));
                if (!hz) return fail("unknown note name");
                note.pitches.push_back(*hz);
                start = plus + 1;
            }
            pitched_ = true;
        }
        // Both flags outlast the call, so a mix spread over several phrases is refused too.
        if (hits_ && pitched_) return fail("pitchless hits (x) and pitched notes do not mix");
        notes_.push_back(std::move(note));
        lengthBeats_ += *beats;
    }
    return true;
}

}  // namespace engine
