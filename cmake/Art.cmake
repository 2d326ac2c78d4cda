# Emoji art: the sprites named in data/emoji.json are cut out of the installed icon set at build time,
# one standalone SVG each, into the build tree's data/sprites/emoji (the game-data copy never writes
# there, because the source tree holds no such folder).
set(EMOJI_MANIFEST ${CMAKE_SOURCE_DIR}/data/emoji.json)
set(EMOJI_PACKAGE ${CMAKE_SOURCE_DIR}/node_modules/@iconify-json/fluent-emoji-flat)
set(EMOJI_ICONS ${EMOJI_PACKAGE}/icons.json)
set(EMOJI_OUTPUT ${CMAKE_BINARY_DIR}/data/sprites/emoji)
set(EMOJI_STAMP ${EMOJI_OUTPUT}/.extracted)

if(NOT EXISTS ${EMOJI_ICONS})
  message(FATAL_ERROR "The emoji icon set is missing: ${EMOJI_ICONS} not found. "
                      "Run scripts/install-deps to install it.")
endif()
if(EXISTS ${CMAKE_SOURCE_DIR}/data/sprites/emoji)
  message(FATAL_ERROR "data/sprites/emoji must not exist in the source tree: the build extracts the "
                      "emoji art there and the game-data copy would mix the two.")
endif()

# A host tool: on a cross build it still has to run on the build machine.
add_executable(extract-emoji tools/extractEmoji.cpp)
target_link_libraries(extract-emoji PRIVATE engine)
# A fixed place, so the tests can run the tool on broken manifests.
set_target_properties(extract-emoji PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)

add_custom_command(
  OUTPUT ${EMOJI_STAMP}
  COMMAND extract-emoji ${EMOJI_MANIFEST} ${EMOJI_ICONS} ${EMOJI_OUTPUT}
  COMMAND ${CMAKE_COMMAND} -E touch ${EMOJI_STAMP}
  DEPENDS extract-emoji ${EMOJI_MANIFEST} ${EMOJI_ICONS}
  COMMENT "Extracting emoji art"
  VERBATIM)
add_custom_target(emoji-art DEPENDS ${EMOJI_STAMP})
add_dependencies(game-data emoji-art)

# The game's icons, all drawn from the plate into <build>/icons: the SVG, PNGs at the sizes of
# the desktop's icon theme and those browsers ask for, and the page's maskable ones, whose ground
# is the page's theme colour (cmake/Install.cmake and cmake/Web.cmake take them from there).
set(SK_ICON_SIZES 16 22 24 32 48 64 128 256 512)  # the desktop's hicolor theme
set(SK_PAGE_ICON_SIZES 192 512)
file(READ ${CMAKE_SOURCE_DIR}/src/platform/web/page/manifest.webmanifest PAGE_MANIFEST)
string(JSON PAGE_THEME_COLOUR GET "${PAGE_MANIFEST}" theme_color)
add_executable(draw-icons tools/drawIcons.cpp)
target_link_libraries(draw-icons PRIVATE platform)
set_target_properties(draw-icons PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
set(SK_ICONS ${CMAKE_BINARY_DIR}/icons)
set(ICON_SIZES ${SK_ICON_SIZES} ${SK_PAGE_ICON_SIZES})
list(REMOVE_DUPLICATES ICON_SIZES)
set(ICON_FILES ${SK_ICONS}/icon.svg)
foreach(size ${ICON_SIZES})
  list(APPEND ICON_FILES ${SK_ICONS}/icon-${size}.png)
endforeach()
foreach(size ${SK_PAGE_ICON_SIZES})
  list(APPEND ICON_FILES ${SK_ICONS}/icon-maskable-${size}.png)
endforeach()
add_custom_command(
  OUTPUT ${ICON_FILES}
  COMMAND draw-icons ${EMOJI_OUTPUT}/plate.svg ${SK_ICONS} ${ICON_SIZES}
          --maskable ${PAGE_THEME_COLOUR} ${SK_PAGE_ICON_SIZES}
  DEPENDS draw-icons ${EMOJI_STAMP} ${CMAKE_SOURCE_DIR}/src/platform/web/page/manifest.webmanifest
  COMMENT "Drawing the game's icons"
  VERBATIM)
add_custom_target(icons ALL DEPENDS ${ICON_FILES})
# The art is extracted by its own target only: two targets running that one rule race.
add_dependencies(icons emoji-art)
