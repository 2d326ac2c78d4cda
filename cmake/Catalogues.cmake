# The game's words: one gettext catalogue a language in po/ (the English text is each message's
# id, po/messages.pot lists them), compiled into <build>/data/locale/<language>.mo, which the game
# reads. msgfmt --check stops the build on a broken catalogue or a placeholder that differs from
# the English.
find_program(MSGFMT msgfmt REQUIRED)
file(GLOB CATALOGUE_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/po/*.po)
set(COMPILED_CATALOGUES)
foreach(po ${CATALOGUE_SOURCES})
  get_filename_component(language ${po} NAME_WE)
  set(mo ${CMAKE_BINARY_DIR}/data/locale/${language}.mo)
  add_custom_command(
    OUTPUT ${mo}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/data/locale
    COMMAND ${MSGFMT} --check -o ${mo} ${po}
    DEPENDS ${po}
    COMMENT "Compiling the ${language} catalogue"
    VERBATIM)
  list(APPEND COMPILED_CATALOGUES ${mo})
endforeach()
add_custom_target(catalogues ALL DEPENDS ${COMPILED_CATALOGUES})
add_dependencies(catalogues game-data)
add_dependencies(sparkle-kitchen catalogues)
