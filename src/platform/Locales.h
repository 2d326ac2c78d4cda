#pragma once
// The languages the device's user prefers, most wanted first, as the system (or the browser)
// lists them: "de-AT", "fr_CA".

#include <string>
#include <vector>

namespace platform {

std::vector<std::string> preferredLanguages();

}  // namespace platform
