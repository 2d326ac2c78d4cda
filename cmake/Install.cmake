# What `cmake --install` (and `make install`, and the Debian package) lays out under the prefix:
#   <bindir>/sparkle-kitchen                            the game (bin/; games/ in Debian's package)
#   share/sparkle-kitchen/                              the data folder as the build makes it,
#                                                       but for its cut-down fonts
#   share/applications/<id>.desktop                     the desktop's menu entry
#   share/metainfo/<id>.metainfo.xml                    what software centres show, and the rating
#   share/icons/hicolor/{scalable,<n>x<n>}/apps/<id>.*  the icon, as SVG and PNGs
#   share/man/man6/sparkle-kitchen.6                    the manual page
#   share/doc/sparkle-kitchen/NOTICE                    where the third-party art and fonts come from
set(SK_PACKAGING ${CMAKE_SOURCE_DIR}/packaging)

install(TARGETS sparkle-kitchen RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# Whatever the build puts in its data folder goes, so new kinds of data need no new rule here.
# The faces cut down for the build tree and the page stay behind: an installed game draws with
# the system's whole faces, found by their families (data/fonts.json), as a distribution wants.
install(DIRECTORY ${CMAKE_BINARY_DIR}/data/ DESTINATION ${SK_INSTALLED_DATA}
        PATTERN ".copied" EXCLUDE PATTERN ".extracted" EXCLUDE PATTERN "fonts" EXCLUDE)

install(FILES ${SK_PACKAGING}/${SK_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${SK_PACKAGING}/${SK_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
set(SK_INSTALLED_ICONS ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES ${SK_ICONS}/icon.svg DESTINATION ${SK_INSTALLED_ICONS}/scalable/apps
        RENAME ${SK_APP_ID}.svg)
foreach(size ${SK_ICON_SIZES})
  install(FILES ${SK_ICONS}/icon-${size}.png DESTINATION ${SK_INSTALLED_ICONS}/${size}x${size}/apps
          RENAME ${SK_APP_ID}.png)
endforeach()
configure_file(${SK_PACKAGING}/sparkle-kitchen.6.in sparkle-kitchen.6 @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/sparkle-kitchen.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_SOURCE_DIR}/NOTICE DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/sparkle-kitchen)

# What `make install` builds first: only what is installed.
add_custom_target(installed-game DEPENDS sparkle-kitchen icons)

# Every release names its version in three places; a version bumped in one alone stops the build.
file(READ ${SK_PACKAGING}/${SK_APP_ID}.metainfo.xml metainfo)
if(NOT metainfo MATCHES "<release version=\"${PROJECT_VERSION}\"")
  message(FATAL_ERROR "${SK_PACKAGING}/${SK_APP_ID}.metainfo.xml: no <release> for version "
                      "${PROJECT_VERSION}; add one")
endif()
file(STRINGS ${CMAKE_SOURCE_DIR}/debian/changelog changelog LIMIT_COUNT 1)
if(NOT changelog MATCHES "^sparkle-kitchen \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "debian/changelog: its first entry is not version ${PROJECT_VERSION}; add one")
endif()
