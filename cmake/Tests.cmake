# One test program per test source file, so a suite builds and fails on its own.
# Test sources live in tests/<area>/<Name>Test.cpp; helpers shared by several suites live in
# tests/support/ and are linked into every test program.
find_package(GTest REQUIRED)
include(GoogleTest)

file(GLOB_RECURSE TEST_SUPPORT_SOURCES CONFIGURE_DEPENDS tests/support/*.cpp)
add_library(test-support STATIC ${TEST_SUPPORT_SOURCES} tests/support/Empty.cpp)
target_include_directories(test-support PUBLIC tests)
target_link_libraries(test-support PUBLIC app GTest::gtest GTest::gmock)
target_compile_definitions(test-support PUBLIC
  SK_SOURCE_DIR="${CMAKE_SOURCE_DIR}" SK_BINARY_DIR="${CMAKE_BINARY_DIR}"
  SK_GAME_BINARY="$<TARGET_FILE:sparkle-kitchen>")

file(GLOB_RECURSE TEST_SOURCES CONFIGURE_DEPENDS tests/*Test.cpp)
foreach(source ${TEST_SOURCES})
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/tests ${source})
  get_filename_component(dir ${rel} DIRECTORY)
  get_filename_component(name ${rel} NAME_WE)
  string(REPLACE "/" "_" dir "${dir}")
  set(target test_${dir}_${name})
  add_executable(${target} ${source})
  target_link_libraries(${target} PRIVATE test-support GTest::gtest_main)
  add_dependencies(${target} sparkle-kitchen game-data catalogues fonts validate-scenes)
  gtest_discover_tests(${target} WORKING_DIRECTORY ${CMAKE_BINARY_DIR} DISCOVERY_TIMEOUT 60)
endforeach()

# The installed game: how it is installed and what the desktop finds of it (cmake/Install.cmake).
string(JOIN " " icon_sizes ${SK_ICON_SIZES})
target_compile_definitions(test_app_InstalledGameTest PRIVATE SK_CMAKE="${CMAKE_COMMAND}"
  SK_APP_ID="${SK_APP_ID}" SK_ICON_SIZES="${icon_sizes}")
add_dependencies(test_app_InstalledGameTest installed-game)
add_dependencies(test_tools_DrawIconsTest draw-icons)

# The game in a browser: plays the page that `make web-build` lays out in headless Chromium and
# compares it with this build's game. Once, in the desktop build without sanitizers.
if(NOT SK_SANITIZE)
  find_program(NODE_PROGRAM node REQUIRED)
  set(SK_WEB_SITE_TESTED ${CMAKE_SOURCE_DIR}/build/web CACHE PATH "The page the browser test plays")
  add_test(NAME web_page
    COMMAND ${NODE_PROGRAM} ${CMAKE_SOURCE_DIR}/tests/platform/web/page.test.mjs
            ${SK_WEB_SITE_TESTED} $<TARGET_FILE:sparkle-kitchen>)
  set_tests_properties(web_page PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 900)

  # The desktop entry and the metainfo, as Debian's own validators read them.
  find_program(DESKTOP_FILE_VALIDATE desktop-file-validate REQUIRED)
  find_program(APPSTREAMCLI appstreamcli REQUIRED)
  add_test(NAME desktop_entry_validates
    COMMAND ${DESKTOP_FILE_VALIDATE} ${SK_PACKAGING}/${SK_APP_ID}.desktop)
  add_test(NAME metainfo_validates
    COMMAND ${APPSTREAMCLI} validate --no-net --explain ${SK_PACKAGING}/${SK_APP_ID}.metainfo.xml)
  # Warnings fail too; hints and pedantic notes do not.
  set_tests_properties(desktop_entry_validates PROPERTIES FAIL_REGULAR_EXPRESSION "(error|warning): ")
endif()
