/*
 * Forwards each overload to the standard conversions or to the fallback templates, chosen once by
 * the preprocessor, so callers see the same four signatures either way.
 */
#include "engine/NumberText.h"

#include <version>

// A library that names the feature has the floating-point conversions; the browser's does not.
#ifndef __cpp_lib_to_chars
#include "engine/NumberTextFallback.h"
#endif

namespace engine {

#ifndef __cpp_lib_to_chars
// The float must stay a float: 0.1f gives "0.1", but widened to double it would need
// "0.10000000149011612".
std::to_chars_result writeNumber(char* first, char* last, float value) {
    return fallback::writeShortest(first, last, value);
}
std::to_chars_result writeNumber(char* first, char* last, double value) {
    return fallback::writeShortest(first, last, value);
}
// On failure `value` keeps its old contents: "1e50" overflows a float, so result_out_of_range
// comes back before the assignment.
std::from_chars_result readNumber(const char* first, const char* last, float& value) {
    return fallback::readNumber(first, last, value);
}
std::from_chars_result readNumber(const char* first, const char* last, double& value) {
    return fallback::readNumber(first, last, value);
}
#else
// No terminating zero is written; the returned ptr marks the end.
std::to_chars_result writeNumber(char* first, char* last, float value) {
    return std::to_chars(first, last, value);
}
std::to_chars_result writeNumber(char* first, char* last, double value) {
    return std::to_chars(first, last, value);
}
std::from_chars_result readNumber(const char* first, const char* last, float& value) {
    return std::from_chars(first, last, value);
}
std::from_chars_result readNumber(const char* first, const char* last, double& value) {
    return std::from_chars(first, last, value);
}
#endif

}  // namespace engine
