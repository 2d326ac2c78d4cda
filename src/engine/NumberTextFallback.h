#pragma once
// Floating-point text conversions with the results of the standard <charconv>, made from printf
// and strtod alone: writing gives the shortest digits that read back as the same value, plain or
// with an exponent, whichever is shorter (plain on a tie); reading takes the same grammar (no
// leading '+' or space, no hexadecimal) and rounds correctly. NumberText uses them where the C++
// library lacks the floating-point conversions (the browser's).

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <system_error>
#include <utility>

namespace engine::fallback {

inline float readBack(const char* text, float*) {
    return std::strtof(text, nullptr);
}
inline double readBack(const char* text, double*) {
    return std::strtod(text, nullptr);
}

template <class T>
bool readsBack(const std::string& mantissa, int exponent, T value) {
    const std::string text =
        mantissa + 'e' + std::to_string(exponent - static_cast<int>(mantissa.size()) + 1);
    return readBack(text.c_str(), static_cast<T*>(nullptr)) == value;
}

/// The fewest significant digits that read back as `value` (> 0), nearest to it among those,
/// and the decimal exponent of the first digit.
template <class T>
std::pair<std::string, int> shortestDigits(T value) {
    char sci[64];
    for (int count = 1;; ++count) {
        // printf rounds correctly: this is the nearest text of `count` digits...
        std::snprintf(sci, sizeof sci, "%.*e", count - 1, static_cast<double>(value));
        const char* e = std::strchr(sci, 'e');
        std::string digits(1, sci[0]);
        if (sci[1] == '.') digits.append(sci + 2, static_cast<std::size_t>(e - (sci + 2)));
        const int exponent = std::atoi(e + 1);
        if (readsBack(digits, exponent, value) || count == std::numeric_limits<T>::max_digits10)
            return {digits, exponent};
        // ...but at a power of two the values below read back over a narrower span than those
        // above, so the neighbour on the other side may read back where the nearest does not.
        for (int step : {1, -1}) {
            const std::string next = std::to_string(std::stoull(digits) + step);
            const int shift = static_cast<int>(next.size()) - count;
            if (!readsBack(next, exponent + shift, value)) continue;
            std::string trimmed = next.substr(0, next.find_last_not_of('0') + 1);
            return {trimmed, exponent + shift};
        }
    }
}

template <class T>
std::to_chars_result writeShortest(char* first, char* last, T value) {
    std::string out;
    if (std::signbit(value)) out += '-';
    const T magnitude = std::fabs(value);
    if (std::isnan(value)) {
        out += "nan";
    } else if (std::isinf(value)) {
        out += "inf";
    } else if (magnitude == 0) {
        out += '0';
    } else {
        const auto [mantissa, exponent] = shortestDigits(magnitude);
        const int count = static_cast<int>(mantissa.size());

        std::string scientific = mantissa.substr(0, 1);
        if (count > 1) scientific += '.' + mantissa.substr(1);
        char tail[16];
        std::snprintf(tail, sizeof tail, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        scientific += tail;

        std::string fixed;
        if (exponent < 0) {
            fixed = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + mantissa;
        } else if (count <= exponent + 1) {
            // As long as the digits padded with zeros, and nearer: the value's own integer digits.
            char whole[400];
            std::snprintf(whole, sizeof whole, "%.0f", static_cast<double>(magnitude));
            fixed = whole;
        } else {
            fixed = mantissa.substr(0, static_cast<std::size_t>(exponent + 1)) + '.' +
                    mantissa.substr(static_cast<std::size_t>(exponent + 1));
        }
        out += fixed.size() <= scientific.size() ? fixed : scientific;
    }
    if (out.size() > static_cast<std::size_t>(last - first))
        return {last, std::errc::value_too_large};
    std::memcpy(first, out.data(), out.size());
    return {first + out.size(), std::errc()};
}

inline bool startsWithWord(const char* p, const char* last, const char* word) {
    const std::size_t n = std::strlen(word);
    if (static_cast<std::size_t>(last - p) < n) return false;
    for (std::size_t i = 0; i < n; ++i)
        if ((p[i] | 0x20) != word[i]) return false;
    return true;
}

inline bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The end of the longest number at `first`, or `first` when there is none.
inline const char* scanNumber(const char* first, const char* last) {
    const char* p = first;
    if (p < last && *p == '-') ++p;
    if (startsWithWord(p, last, "infinity")) return p + 8;
    if (startsWithWord(p, last, "inf")) return p + 3;
    if (startsWithWord(p, last, "nan")) {
        p += 3;
        const char* q = p;
        if (q < last && *q == '(') {
            ++q;
            while (q < last &&
                   (isDigit(*q) || ((*q | 0x20) >= 'a' && (*q | 0x20) <= 'z') || *q == '_'))
                ++q;
            if (q < last && *q == ')') return q + 1;
        }
        return p;
    }
    int digits = 0;
    while (p < last && isDigit(*p)) ++p, ++digits;
    if (p < last && *p == '.') {
        ++p;
        while (p < last && isDigit(*p)) ++p, ++digits;
    }
    if (digits == 0) return first;
    if (p < last && (*p | 0x20) == 'e') {
        const char* q = p + 1;
        if (q < last && (*q == '+' || *q == '-')) ++q;
        if (q < last && isDigit(*q)) {
            while (q < last && isDigit(*q)) ++q;
            p = q;
        }
    }
    return p;
}

template <class T>
std::from_chars_result readNumber(const char* first, const char* last, T& value) {
    const char* end = scanNumber(first, last);
    if (end == first) return {first, std::errc::invalid_argument};
    const std::string text(first, end);
    errno = 0;
    const T read = readBack(text.c_str(), static_cast<T*>(nullptr));
    if (errno == ERANGE && (std::isinf(read) || read == 0))
        return {end, std::errc::result_out_of_range};
    value = read;
    return {end, std::errc()};
}

}  // namespace engine::fallback
