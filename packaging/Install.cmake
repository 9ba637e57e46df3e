# Install rules and the Debian package: `cmake --install build --prefix P`, `scripts/package`.
#
# The layout is fixed (P/bin and P/share) rather than taken from GNUInstallDirs: the binary
# finds its resources at ../share/idiom-hunt from its own folder, so a moved prefix still works.

set(IDIOM_HUNT_APP_ID com.zeb.idiomhunt)
set(IDIOM_HUNT_LICENSE "LicenseRef-proprietary" CACHE STRING
    "The game's licence as an SPDX expression, for the AppStream file (the repository grants none)")
set(IDIOM_HUNT_SCREENSHOTS_URL "https://idiom-hunt.example/screenshots" CACHE STRING
    "Where docs/screenshots/ is published, for the software centre's screenshots")
set(IDIOM_HUNT_MAINTAINER "Idiom Hunt maintainers <maintainers@users.noreply.c-seed-25b89170.example>" CACHE STRING
    "The Debian package's maintainer")

# Installing and packing need only the game, not the tests and benchmarks: scripts/package
# builds it first, so the install step does not build everything again.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
install(TARGETS idiom-hunt RUNTIME DESTINATION bin)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION share/idiom-hunt)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/${IDIOM_HUNT_APP_ID}.desktop DESTINATION share/applications)
# The links go into XML: a query's "&" must be written as an entity.
string(REPLACE "&" "&amp;" IDIOM_HUNT_STORE_LINK_XML "${IDIOM_HUNT_STORE_LINK}")
string(REPLACE "&" "&amp;" IDIOM_HUNT_SCREENSHOTS_URL_XML "${IDIOM_HUNT_SCREENSHOTS_URL}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/${IDIOM_HUNT_APP_ID}.metainfo.xml.in
               ${PROJECT_BINARY_DIR}/${IDIOM_HUNT_APP_ID}.metainfo.xml @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/${IDIOM_HUNT_APP_ID}.metainfo.xml DESTINATION share/metainfo)
foreach(size 16 24 32 48 64 128 192 256 512)
  install(FILES ${CMAKE_CURRENT_LIST_DIR}/icons/idiom-hunt-${size}.png
          DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME idiom-hunt.png)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/NOTICE DESTINATION share/doc/idiom-hunt)
# Debian looks for a package's licences in doc/<package>/copyright.
install(FILES ${PROJECT_SOURCE_DIR}/NOTICE DESTINATION share/doc/idiom-hunt RENAME copyright)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME idiom-hunt)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "word-search puzzle of four-character Chinese idioms")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "成语寻宝 (Idiom Hunt) is a calm word-search puzzle whose words are\n"
       "four-character Chinese idioms hidden in a board of characters, in any of\n"
       "the eight directions. It has three difficulties and endless levels, and\n"
       "plays with simplified or traditional characters.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # idiom-hunt_<version>_<arch>.deb
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${IDIOM_HUNT_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${IDIOM_HUNT_STORE_LINK}")
# The shared libraries the binary links come from dpkg-shlibdeps; the fonts are opened by path.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-cjk")
include(CPack)
