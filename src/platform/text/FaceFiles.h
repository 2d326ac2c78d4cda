#pragma once
// The faces the game's words are drawn in, as data/fonts.json lists them: the game's own rounded
// letters (Latin and Cyrillic), plain ones for what is not the game (the stand-in ads), and a
// well-made face for each other writing. The build cuts each down to the characters the game's
// texts use (tools/subset-fonts) into the data folder's fonts/.

#include <filesystem>
#include <string>
#include <vector>

#include "engine/LoadResult.h"

namespace platform {

enum class FaceRole { Game, Plain, Greek, Arabic, Devanagari, Chinese, Japanese };

struct FaceFile {
    FaceRole role = FaceRole::Game;
    std::string family;   ///< the whole face's family, found among the system's fonts
    std::string file;     ///< the cut-down face in <game data>/fonts/
    std::string package;  ///< the Debian package that installs the whole face, for messages
    /// Its size against the game's face at the same line height (Arabic letters are small for
    /// their em, and are drawn larger to read as the same size).
    float scale = 1.0f;
    /// Packed with the page's first download; the others are fetched when first needed.
    bool withThePage = false;
};

/// Reads data/fonts.json; every face role once. Errors name the file and the field.
engine::LoadResult<std::vector<FaceFile>> readFaceFiles(const std::filesystem::path& file);

}  // namespace platform
