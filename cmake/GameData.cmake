# Copies the game's data folder next to the binary, so the build tree runs as an installed game.
file(GLOB_RECURSE GAME_DATA_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/*)
set(GAME_DATA_STAMP ${CMAKE_BINARY_DIR}/data/.copied)
add_custom_command(
  OUTPUT ${GAME_DATA_STAMP}
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/data ${CMAKE_BINARY_DIR}/data
  COMMAND ${CMAKE_COMMAND} -E touch ${GAME_DATA_STAMP}
  DEPENDS ${GAME_DATA_FILES}
  COMMENT "Copying game data")
add_custom_target(game-data ALL DEPENDS ${GAME_DATA_STAMP})
add_dependencies(sparkle-kitchen game-data)

# The scene validator: loads every scene of a data folder as the game does.
add_executable(validate-scenes tools/validateScenes.cpp)
target_link_libraries(validate-scenes PRIVATE app)
set_target_properties(validate-scenes PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
