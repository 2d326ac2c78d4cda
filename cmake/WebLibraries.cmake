# The page links the same libraries as the desktop, compiled for the browser by
# scripts/build-web-deps from Debian's source packages into one prefix. The targets carry the
# desktop's names, so the layers link them the same way.
set(SK_WEB_DEPS ${CMAKE_SOURCE_DIR}/build/web-deps/prefix CACHE PATH
    "The prefix scripts/build-web-deps installed the browser's libraries into")
if(NOT EXISTS ${SK_WEB_DEPS}/.built)
  message(FATAL_ERROR "The browser's libraries are missing: ${SK_WEB_DEPS}/.built not found. "
                      "Run scripts/build-web-deps (make web-build does).")
endif()

# The loaders report bad data by exception, so the page catches them as the desktop does, with
# the browser's own wasm exceptions (Chromium, Firefox and Safari have them since 2021-22). The
# JavaScript emulation sends every call that may throw out of wasm and back through a wrapper:
# a tenth of the page's first frame went there, and the wasm is smaller without them.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)

# The compiler knows its coroutine types are the experimental ones, and says so at every routine.
add_compile_options(-Wno-deprecated-experimental-coroutine)

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES ${SK_WEB_DEPS}/include)
# No shared memory in a page: nothing to link for threads (see platform/Threads.h).
add_library(Threads::Threads INTERFACE IMPORTED)
add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
set_target_properties(PkgConfig::SDL2 PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${SK_WEB_DEPS}/include/SDL2;${SK_WEB_DEPS}/include"
  INTERFACE_LINK_LIBRARIES
  "${SK_WEB_DEPS}/lib/libSDL2_image.a;${SK_WEB_DEPS}/lib/libSDL2.a")
# The game's words: HarfBuzz and freetype use each other, so freetype comes on both sides.
add_library(PkgConfig::TEXT INTERFACE IMPORTED)
set_target_properties(PkgConfig::TEXT PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES
  "${SK_WEB_DEPS}/include/harfbuzz;${SK_WEB_DEPS}/include/fribidi;${SK_WEB_DEPS}/include/freetype2"
  INTERFACE_LINK_LIBRARIES
  "${SK_WEB_DEPS}/lib/libfreetype.a;${SK_WEB_DEPS}/lib/libharfbuzz.a;${SK_WEB_DEPS}/lib/libfreetype.a;${SK_WEB_DEPS}/lib/libfribidi.a")
