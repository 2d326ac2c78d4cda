# Lays out the page (cmake -P): the compiled game, the page's files, the icons and the faces kept
# apart (FONTS_APART, from FONTS) in SITE, and a service worker that names every one of them and
# a version drawn from their contents, so that a new build replaces the cached one. Then a brotli
# and a gzip copy of each file that compresses (NODE runs tools/compress-page.mjs), for hosts
# that serve them.
file(REMOVE_RECURSE ${SITE})
file(MAKE_DIRECTORY ${SITE})
file(COPY ${BUILD}/sparkle-kitchen.js ${BUILD}/sparkle-kitchen.wasm ${BUILD}/sparkle-kitchen.data
     DESTINATION ${SITE})
file(COPY ${PAGE}/index.html ${PAGE}/manifest.webmanifest DESTINATION ${SITE})
file(COPY ${ICONS}/icon.svg ${ICONS}/icon-192.png ${ICONS}/icon-512.png
     ${ICONS}/icon-maskable-192.png ${ICONS}/icon-maskable-512.png DESTINATION ${SITE})
# The faces kept apart from the data: fetched by the page when first needed.
set(fonts "")
foreach(f ${FONTS_APART})
  file(COPY ${FONTS}/${f} DESTINATION ${SITE}/fonts)
  list(APPEND fonts "'fonts/${f}'")
endforeach()
list(JOIN fonts ", " FONT_FILES)

file(GLOB files LIST_DIRECTORIES false RELATIVE ${SITE} ${SITE}/*)
list(SORT files)
set(hashes "")
set(names "")
foreach(f ${files} ${FONTS_APART})
  if(EXISTS ${SITE}/fonts/${f})
    file(SHA256 ${SITE}/fonts/${f} hash)
    string(APPEND hashes "fonts/${f} ${hash}\n")
    continue()
  endif()
  file(SHA256 ${SITE}/${f} hash)
  string(APPEND hashes "${f} ${hash}\n")
  list(APPEND names "'${f}'")
endforeach()
string(SHA256 all "${hashes}")
string(SUBSTRING ${all} 0 16 VERSION)
list(JOIN names ", " FILES)
configure_file(${PAGE}/sw.js ${SITE}/sw.js @ONLY)

execute_process(COMMAND ${NODE} ${TOOLS}/compress-page.mjs ${SITE} RESULT_VARIABLE compressed)
if(NOT compressed EQUAL 0)
  message(FATAL_ERROR "compressing the page's files in ${SITE} failed")
endif()
