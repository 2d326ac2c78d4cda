# Lays out the page (cmake -P): the compiled game, the page's files, the icons, the faces kept
# apart (FONTS_APART, from FONTS) and the catalogues (LOCALE's) in SITE, and a service worker
# that names every one of them and a version drawn from their contents, so that a new build
# replaces the cached one. Then a brotli and a gzip copy of each file that compresses (NODE runs
# tools/compress-page.mjs), for hosts that serve them.
file(REMOVE_RECURSE ${SITE})
file(MAKE_DIRECTORY ${SITE})
file(COPY ${BUILD}/sparkle-kitchen.js ${BUILD}/sparkle-kitchen.wasm ${BUILD}/sparkle-kitchen.data
     DESTINATION ${SITE})
file(COPY ${PAGE}/index.html ${PAGE}/manifest.webmanifest DESTINATION ${SITE})
file(COPY ${ICONS}/icon.svg ${ICONS}/icon-192.png ${ICONS}/icon-512.png
     ${ICONS}/icon-maskable-192.png ${ICONS}/icon-maskable-512.png DESTINATION ${SITE})
# The faces and the catalogues kept apart from the data: fetched by the page when first needed.
file(GLOB catalogues RELATIVE ${LOCALE} ${LOCALE}/*.mo)
list(SORT catalogues)
set(apart "")
foreach(f ${FONTS_APART})
  file(COPY ${FONTS}/${f} DESTINATION ${SITE}/fonts)
  list(APPEND apart fonts/${f})
endforeach()
foreach(f ${catalogues})
  file(COPY ${LOCALE}/${f} DESTINATION ${SITE}/locale)
  list(APPEND apart locale/${f})
endforeach()

file(GLOB files LIST_DIRECTORIES false RELATIVE ${SITE} ${SITE}/*)
list(SORT files)
set(hashes "")
set(names "")
set(apart_names "")
foreach(f ${files})
  file(SHA256 ${SITE}/${f} hash)
  string(APPEND hashes "${f} ${hash}\n")
  list(APPEND names "'${f}'")
endforeach()
foreach(f ${apart})
  file(SHA256 ${SITE}/${f} hash)
  string(APPEND hashes "${f} ${hash}\n")
  list(APPEND apart_names "'${f}'")
endforeach()
string(SHA256 all "${hashes}")
string(SUBSTRING ${all} 0 16 VERSION)
list(JOIN names ", " FILES)
list(JOIN apart_names ", " APART_FILES)
configure_file(${PAGE}/sw.js ${SITE}/sw.js @ONLY)

execute_process(COMMAND ${NODE} ${TOOLS}/compress-page.mjs ${SITE} RESULT_VARIABLE compressed)
if(NOT compressed EQUAL 0)
  message(FATAL_ERROR "compressing the page's files in ${SITE} failed")
endif()
