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

# The page's home-screen icons (cmake/Web.cmake packs them): the plate, as SVG and as PNGs of the
# sizes that browsers ask for.
add_executable(draw-icons tools/drawIcons.cpp)
target_link_libraries(draw-icons PRIVATE platform)
set(WEB_ICONS ${CMAKE_BINARY_DIR}/web-icons)
add_custom_command(
  OUTPUT ${WEB_ICONS}/icon.svg ${WEB_ICONS}/icon-192.png ${WEB_ICONS}/icon-512.png
  COMMAND draw-icons ${EMOJI_OUTPUT}/plate.svg ${WEB_ICONS} 192 512
  DEPENDS draw-icons ${EMOJI_STAMP}
  COMMENT "Drawing the page's icons"
  VERBATIM)
add_custom_target(web-icons ALL DEPENDS ${WEB_ICONS}/icon-192.png)
