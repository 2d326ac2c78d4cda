# The browser build: sparkle-kitchen.js, .wasm and .data (the game data and the font) plus the page
# around them, laid out in SK_WEB_SITE as any static host serves it.
#
# The game data comes from a desktop build (SK_WEB_HOST_BUILD), which has cut the emoji art out
# and drawn the icons: its tools run on the build machine, not in a browser.
set(SK_WEB_HOST_BUILD ${CMAKE_SOURCE_DIR}/build/release CACHE PATH
    "The desktop build whose data folder and icons the page packs")
set(SK_WEB_SITE ${CMAKE_SOURCE_DIR}/build/web CACHE PATH "Where the page is laid out")
set(PAGE_SOURCES ${CMAKE_SOURCE_DIR}/src/platform/web/page)
set(PAGE_FONT /usr/share/fonts/truetype/andika/Andika-Regular.ttf)
set(PAGE_PLAIN_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)  # the ads' letters
foreach(needed ${SK_WEB_HOST_BUILD}/data/.copied ${SK_WEB_HOST_BUILD}/data/sprites/emoji/.extracted
        ${SK_WEB_HOST_BUILD}/icons/icon-maskable-192.png)
  if(NOT EXISTS ${needed})
    message(FATAL_ERROR "${needed} not found: build the desktop game first (make build).")
  endif()
endforeach()

target_link_options(sparkle-kitchen PRIVATE
  -sALLOW_MEMORY_GROWTH=1
  -sENVIRONMENT=web
  -sEXIT_RUNTIME=0
  -sEXPORTED_RUNTIME_METHODS=callMain,FS,ccall
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free,_skPageOrientation,_skPageStatus,_skPagePointAt,_skPagePointOf,_skSettingsKept,_skSettingsHeard,_skSettingsMerge
  # SDL's sound calls these from its own JavaScript, which the linker does not see (a file, as
  # their names start with a dollar sign).
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/src/platform/web/sdl-js-deps.json"
  "SHELL:--pre-js ${PAGE_SOURCES}/page.js"
  "SHELL:--pre-js ${PAGE_SOURCES}/storage.js"
  "SHELL:--preload-file ${SK_WEB_HOST_BUILD}/data@/data"
  # The page's own fonts, where its font search looks (src/platform/web/PackedFontSearch.cpp).
  "SHELL:--preload-file ${PAGE_FONT}@/fonts/Andika-Regular.ttf"
  "SHELL:--preload-file ${PAGE_PLAIN_FONT}@/fonts/DejaVuSans.ttf"
  "SHELL:--exclude-file *.copied"
  "SHELL:--exclude-file *.extracted")
# The link packs the data folder: a change there (copied by the desktop build) links again.
set_property(TARGET sparkle-kitchen APPEND PROPERTY LINK_DEPENDS
  ${PAGE_SOURCES}/page.js ${PAGE_SOURCES}/storage.js ${SK_WEB_HOST_BUILD}/data/.copied
  ${SK_WEB_HOST_BUILD}/data/sprites/emoji/.extracted)

file(GLOB PAGE_FILES CONFIGURE_DEPENDS ${PAGE_SOURCES}/*)
add_custom_target(web-site ALL
  COMMAND ${CMAKE_COMMAND} -D BUILD=${CMAKE_BINARY_DIR} -D PAGE=${PAGE_SOURCES}
          -D ICONS=${SK_WEB_HOST_BUILD}/icons -D SITE=${SK_WEB_SITE}
          -P ${CMAKE_SOURCE_DIR}/cmake/WebSite.cmake
  DEPENDS sparkle-kitchen ${PAGE_FILES}
  COMMENT "Laying out the page in ${SK_WEB_SITE}"
  VERBATIM)
