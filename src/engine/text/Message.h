#pragma once
// Marks an English text written in code as one of the game's messages (po/messages.pot), so that
// the check of the catalogues finds it; scene texts are found in the scene files. It changes
// nothing: the text is put into the game's language where it is drawn (Texts.h).

namespace engine {

constexpr const char* message(const char* english) {
    return english;
}

}  // namespace engine
