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

# The page's own words (its labels and messages to a grown-up, marked message('...') in its
# scripts) in every language, from the compiled catalogues: <build>/page/texts.js, which the
# browser build puts in the page before page.js.
add_executable(page-texts tools/pageTexts.cpp)
target_link_libraries(page-texts PRIVATE engine)
set_target_properties(page-texts PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
file(GLOB PAGE_SCRIPTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/platform/web/page/*.js)
set(PAGE_TEXTS ${CMAKE_BINARY_DIR}/page/texts.js)
add_custom_command(
  OUTPUT ${PAGE_TEXTS}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/page
  COMMAND page-texts ${PAGE_TEXTS} ${CMAKE_BINARY_DIR}/data/locale ${PAGE_SCRIPTS}
  DEPENDS page-texts ${COMPILED_CATALOGUES} ${PAGE_SCRIPTS}
  COMMENT "Writing the page's words in every language"
  VERBATIM)
add_custom_target(page-texts-js ALL DEPENDS ${PAGE_TEXTS})
