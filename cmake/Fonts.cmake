# The game's faces cut down to the characters its texts use (tools/subset-fonts, with fonttools
# from Debian), into <build>/data/fonts, where the game looks first. Cut again whenever a text
# can have changed: a catalogue, a scene, the code, the list of faces.
find_program(PYFTSUBSET pyftsubset REQUIRED)
# The subsetter's own interpreter is the one that has fonttools.
file(STRINGS ${PYFTSUBSET} FONTTOOLS_SHEBANG LIMIT_COUNT 1)
string(REGEX REPLACE "^#! *([^ ]+).*$" "\\1" FONTTOOLS_PYTHON "${FONTTOOLS_SHEBANG}")
file(GLOB_RECURSE FONT_TEXT_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/po/*
     ${CMAKE_SOURCE_DIR}/data/scenes/*.json ${CMAKE_SOURCE_DIR}/src/*.cpp ${CMAKE_SOURCE_DIR}/src/*.h)
set(FONTS_STAMP ${CMAKE_BINARY_DIR}/data/fonts/characters.txt)
add_custom_command(
  OUTPUT ${FONTS_STAMP}
  COMMAND ${FONTTOOLS_PYTHON} ${CMAKE_SOURCE_DIR}/tools/subset-fonts ${CMAKE_SOURCE_DIR}
          ${CMAKE_SOURCE_DIR}/data/fonts.json ${CMAKE_BINARY_DIR}/data/fonts
  DEPENDS ${CMAKE_SOURCE_DIR}/tools/subset-fonts ${CMAKE_SOURCE_DIR}/data/fonts.json
          ${FONT_TEXT_SOURCES}
  COMMENT "Cutting the faces down to the game's characters"
  VERBATIM)
add_custom_target(fonts ALL DEPENDS ${FONTS_STAMP})
add_dependencies(fonts game-data)
add_dependencies(sparkle-kitchen fonts)
