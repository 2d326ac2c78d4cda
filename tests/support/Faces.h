#pragma once
// The game's faces for tests that draw text: as data/fonts.json lists them, cut down by the
// build into its data folder, as the game draws them.

#include <gtest/gtest.h>

#include "platform/text/TextFaces.h"

namespace test {

inline void useGameFaces(platform::TextFaces& faces) {
    auto files = platform::readFaceFiles(SK_SOURCE_DIR "/data/fonts.json");
    ASSERT_TRUE(files) << files.error();
    faces.setFaces(std::move(*files), SK_BINARY_DIR "/data/fonts");
}

}  // namespace test
