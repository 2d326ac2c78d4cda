/*
 * Builds the audience the game's requests carry and tells a field that was left out from one that
 * was answered with false, both when checking and when dumping.
 */
#include "ads/sdk/AdAudience.h"

#include <nlohmann/json.hpp>

namespace game::sdk {

namespace {
template <class T>
nlohmann::ordered_json orNull(const std::optional<T>& value) {
    return value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(nullptr);
}
}  // namespace

AdAudience AdAudience::child() {
    return {.childDirected = true,
            .underAgeOfConsent = true,
            .maxAdContentRating = "G",
            .personalised = false};
}

bool AdAudience::complete() const {
    // Tests whether each optional holds a value, not the value itself: child() is complete
    // although its personalised is false.
    return childDirected && underAgeOfConsent && maxAdContentRating && personalised;
}

nlohmann::ordered_json AdAudience::describe() const {
    return {{"childDirected", orNull(childDirected)},
            {"underAgeOfConsent", orNull(underAgeOfConsent)},
            {"maxAdContentRating", orNull(maxAdContentRating)},
            {"personalised", orNull(personalised)}};
}

}  // namespace game::sdk
