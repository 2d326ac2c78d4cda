#pragma once
// The languages the device's user prefers, most wanted first, as the system (or the browser)
// lists them: "de-AT", "fr_CA"; and where the game's catalogues of them come from.

#include <functional>
#include <string>
#include <vector>

namespace platform {

std::vector<std::string> preferredLanguages();

/// How the game gets a language's catalogue that its data lacks (engine::Texts::setFetch). The
/// page keeps the catalogues apart from its first download and fetches one when the game first
/// speaks its language, calling `arrived` once it is in the game's folder; the desktop's data
/// holds them all (an empty function).
std::function<void(const std::string& file)> catalogueFetch(std::function<void()> arrived);

}  // namespace platform
