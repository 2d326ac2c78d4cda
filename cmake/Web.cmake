# The browser build: sparkle-kitchen.js, .wasm and .data (the game data and the font) plus the page
# around them, laid out in SK_WEB_SITE as any static host serves it.
#
# The game data comes from a desktop build (SK_WEB_HOST_BUILD), which has cut the emoji art out
# and drawn the icons: its tools run on the build machine, not in a browser.
set(SK_WEB_HOST_BUILD ${CMAKE_SOURCE_DIR}/build/release CACHE PATH
    "The desktop build whose data folder and icons the page packs")
set(SK_WEB_SITE ${CMAKE_SOURCE_DIR}/build/web CACHE PATH "Where the page is laid out")
set(PAGE_SOURCES ${CMAKE_SOURCE_DIR}/src/platform/web/page)
# The faces the desktop build cut down: those marked withThePage are packed with the data, the
# others stay apart, fetched when a text first needs one (see TextFaces) and kept by the
# service worker from then on.
file(READ ${CMAKE_SOURCE_DIR}/data/fonts.json FONTS_JSON)
# (A change to the list configures the page again, so no face is left out of the site.)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/fonts.json)
string(JSON FACE_COUNT LENGTH "${FONTS_JSON}" faces)
math(EXPR FACE_LAST "${FACE_COUNT} - 1")
set(FONTS_APART)
foreach(i RANGE ${FACE_LAST})
  string(JSON face_file GET "${FONTS_JSON}" faces ${i} file)
  string(JSON with_page ERROR_VARIABLE no_key GET "${FONTS_JSON}" faces ${i} withThePage)
  if(NOT with_page STREQUAL "ON")
    list(APPEND FONTS_APART ${face_file})
  endif()
endforeach()
# The catalogues stay apart too: the page fetches the browser's language's beside the game, and
# another when the game first speaks it (page.js).
set(PAGE_EXCLUDED "SHELL:--exclude-file *characters.txt" "SHELL:--exclude-file *.mo")
foreach(f ${FONTS_APART})
  list(APPEND PAGE_EXCLUDED "SHELL:--exclude-file *${f}")
endforeach()
foreach(needed ${SK_WEB_HOST_BUILD}/data/.copied ${SK_WEB_HOST_BUILD}/data/sprites/emoji/.extracted
        ${SK_WEB_HOST_BUILD}/icons/icon-maskable-192.png ${SK_WEB_HOST_BUILD}/page/texts.js)
  if(NOT EXISTS ${needed})
    message(FATAL_ERROR "${needed} not found: build the desktop game first (make build).")
  endif()
endforeach()

# The page packs a copy of the data folder with its JSON and SVG text written tight.
set(PAGE_DATA ${CMAKE_BINARY_DIR}/page-data)
file(GLOB_RECURSE HOST_DATA_FILES CONFIGURE_DEPENDS ${SK_WEB_HOST_BUILD}/data/*)
add_custom_command(OUTPUT ${PAGE_DATA}/.packed
  COMMAND ${NODE_JS_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/pack-page-data.mjs
          ${SK_WEB_HOST_BUILD}/data ${PAGE_DATA}
  DEPENDS ${CMAKE_SOURCE_DIR}/tools/pack-page-data.mjs ${SK_WEB_HOST_BUILD}/data/.copied
          ${SK_WEB_HOST_BUILD}/data/sprites/emoji/.extracted ${HOST_DATA_FILES}
  COMMENT "Packing the game data for the page"
  VERBATIM)
add_custom_target(page-data DEPENDS ${PAGE_DATA}/.packed)
add_dependencies(sparkle-kitchen page-data)

# The web preset builds at -O2 (CMakePresets.json): -Oz and -Os made the page's wasm some 80 KiB
# smaller gzipped but its frames' simulation twice as costly (Level1 idle for 50 minutes of game
# time: 1.9 us of CPU a frame at -Oz, 1.0 at -O2, 0.75 on the desktop), and -O2 keeps what the
# first frame loads under 1.1 MiB gzipped and 0.9 MiB brotli.
target_link_options(sparkle-kitchen PRIVATE
  -sALLOW_MEMORY_GROWTH=1
  -sENVIRONMENT=web
  -sEXIT_RUNTIME=0
  # SDL's renderer needs none of WebGL's extensions: enabling every one the browser has (the
  # default) costs the first frame some 20 ms.
  -sGL_SUPPORT_AUTOMATIC_ENABLE_EXTENSIONS=0
  -sEXPORTED_RUNTIME_METHODS=callMain,FS,ccall
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free,_skPageOrientation,_skPageStatus,_skPagePointAt,_skPagePointOf,_skSettingsKept,_skSettingsHeard,_skSettingsMerge,_skPageCatalogueArrived
  # SDL's sound calls these from its own JavaScript, which the linker does not see (a file, as
  # their names start with a dollar sign).
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/src/platform/web/sdl-js-deps.json"
  # The page's words in every language first: page.js says them.
  "SHELL:--pre-js ${SK_WEB_HOST_BUILD}/page/texts.js"
  "SHELL:--pre-js ${PAGE_SOURCES}/page.js"
  "SHELL:--pre-js ${PAGE_SOURCES}/storage.js"
  "SHELL:--preload-file ${PAGE_DATA}@/data"
  ${PAGE_EXCLUDED}
  "SHELL:--exclude-file *.copied"
  "SHELL:--exclude-file *.packed"
  "SHELL:--exclude-file *.extracted")
# The link packs the data folder: a change there (copied by the desktop build) links again.
set_property(TARGET sparkle-kitchen APPEND PROPERTY LINK_DEPENDS
  ${PAGE_SOURCES}/page.js ${PAGE_SOURCES}/storage.js ${SK_WEB_HOST_BUILD}/page/texts.js
  ${SK_WEB_HOST_BUILD}/data/.copied
  ${PAGE_DATA}/.packed
  ${SK_WEB_HOST_BUILD}/data/fonts/characters.txt
  ${SK_WEB_HOST_BUILD}/data/sprites/emoji/.extracted)

file(GLOB PAGE_FILES CONFIGURE_DEPENDS ${PAGE_SOURCES}/*)
add_custom_target(web-site ALL
  COMMAND ${CMAKE_COMMAND} -D BUILD=${CMAKE_BINARY_DIR} -D PAGE=${PAGE_SOURCES}
          -D ICONS=${SK_WEB_HOST_BUILD}/icons -D SITE=${SK_WEB_SITE}
          -D FONTS=${SK_WEB_HOST_BUILD}/data/fonts "-D FONTS_APART=${FONTS_APART}"
          -D LOCALE=${SK_WEB_HOST_BUILD}/data/locale
          -D NODE=${NODE_JS_EXECUTABLE} -D TOOLS=${CMAKE_SOURCE_DIR}/tools
          -P ${CMAKE_SOURCE_DIR}/cmake/WebSite.cmake
  DEPENDS sparkle-kitchen ${PAGE_FILES} ${CMAKE_SOURCE_DIR}/tools/compress-page.mjs
  COMMENT "Laying out the page in ${SK_WEB_SITE}"
  VERBATIM)
