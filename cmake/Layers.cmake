# The game's layers, bottom first. sk_layer(NAME FOLDERS f... BELOW layer...) makes one static
# library of the sources in src/<f> and links it to the layers below it, which are the only ones
# its code may include. What belongs to one platform only sits in a folder named after it: a
# folder named "desktop" is built for the desktop alone, one named "web" for the browser alone. The list is also written to layers.txt in the build tree, one layer a line
# ("name: folders: layers below"), where tests/tools/LayersTest holds every include of src/ to it.
set(SK_LAYERS_FILE ${CMAKE_BINARY_DIR}/layers.txt)
file(WRITE ${SK_LAYERS_FILE} "")

function(sk_layer name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "FOLDERS;BELOW;EXCLUDE")
  set(sources)
  foreach(folder ${arg_FOLDERS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${folder}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  if(EMSCRIPTEN)
    list(FILTER sources EXCLUDE REGEX "/desktop/")
  else()
    list(FILTER sources EXCLUDE REGEX "/web/")
  endif()
  foreach(excluded ${arg_EXCLUDE})
    list(REMOVE_ITEM sources ${CMAKE_SOURCE_DIR}/src/${excluded})
  endforeach()
  add_library(${name} STATIC ${sources})
  target_link_libraries(${name} PUBLIC ${arg_BELOW})
  string(JOIN " " folders ${arg_FOLDERS})
  string(JOIN " " below ${arg_BELOW})
  file(APPEND ${SK_LAYERS_FILE} "${name}: ${folders}: ${below}\n")
endfunction()
