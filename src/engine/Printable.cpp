/*
 * Checks text for well-formed UTF-8 and escapes the bytes that fail, with control bytes too when
 * asked. characterLength() alone decides what a character is; the check and both escaping
 * functions advance by the length it returns, so they agree on what is well formed.
 */
#include "engine/Printable.h"

namespace engine {

namespace {

// The length of the well-formed UTF-8 character starting at `at`, or 0 when the byte there does
// not start one. The ranges of the second byte rule out overlong forms, surrogates and code
// points above U+10FFFF.
std::size_t characterLength(std::string_view text, std::size_t at) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xbf;
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        if (lead == 0xe0) low = 0xa0;
        if (lead == 0xed) high = 0x9f;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        if (lead == 0xf0) low = 0x90;
        if (lead == 0xf4) high = 0x8f;
    } else {
        return 0;
    }
    // The size test comes first, so a character cut off by the end of the text gives 0 without a
    // read past it.
    if (at + length > text.size() || byte(at + 1) < low || byte(at + 1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i)
        if ((byte(at + i) & 0xc0) != 0x80) return 0;
    return length;
}

void appendEscaped(std::string& out, unsigned char byte) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += "\\x";
    // High four bits first: byte 0x1b becomes \x1b.
    out += kHex[byte >> 4];
    out += kHex[byte & 0xf];
}

bool isControl(unsigned char byte) {
    return byte < 0x20 || byte == 0x7f;
}

std::string escaped(std::string_view text, bool controls) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = characterLength(text, at);
        const auto byte = static_cast<unsigned char>(text[at]);
        // A bad byte is escaped alone and scanning resumes at the next one: in the bytes c3 41, c3
        // is written as \xc3 and 41 is then kept as the letter A.
        if (length == 0 || (controls && isControl(byte))) {
            appendEscaped(out, byte);
            ++at;
            continue;
        }
        out.append(text, at, length);
        at += length;
    }
    return out;
}

}  // namespace

bool isValidUtf8(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = characterLength(text, at);
        if (length == 0) return false;
        at += length;
    }
    return true;
}

std::string validUtf8(std::string_view text) {
    return escaped(text, false);
}

std::string printable(std::string_view text) {
    return escaped(text, true);
}

}  // namespace engine
