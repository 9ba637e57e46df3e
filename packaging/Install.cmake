# Install rules and the Debian package: `cmake --install build --prefix P`, `scripts/package`.
#
# The layout is fixed (P/bin and P/share) rather than taken from GNUInstallDirs: the binary
# finds its resources at ../share/idiom-hunt from its own folder, so a moved prefix still works.
# A plain install keeps the binary in P/bin, which is on every system's PATH (~/.local/bin
# included); the Debian package moves it to /usr/games, where Debian keeps games, and
# /usr/share/idiom-hunt is still ../share/idiom-hunt from there.

set(IDIOM_HUNT_APP_ID com.zeb.idiomhunt)
set(IDIOM_HUNT_LICENSE "MIT" CACHE STRING
    "The game's licence as an SPDX expression, for the AppStream file and the copyright file")
# A build folder made before the game was licensed keeps the old "no licence" in its cache.
if(IDIOM_HUNT_LICENSE STREQUAL "LicenseRef-proprietary")
  set_property(CACHE IDIOM_HUNT_LICENSE PROPERTY VALUE MIT)
endif()
set(IDIOM_HUNT_HOMEPAGE "https://idiom-hunt.example/" CACHE STRING
    "The game's home page, for the package and the software centre")
set(IDIOM_HUNT_SCREENSHOTS_URL "https://idiom-hunt.example/screenshots" CACHE STRING
    "Where docs/screenshots/ is published, for the software centre's screenshots")
set(IDIOM_HUNT_MAINTAINER "Idiom Hunt maintainers <maintainers@users.noreply.c-seed-25b89170.example>" CACHE STRING
    "The Debian package's maintainer")

# Installing and packing need only the game, not the tests and benchmarks: scripts/package
# builds it first, so the install step does not build everything again.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
install(TARGETS idiom-hunt RUNTIME DESTINATION bin)
# The resources go in as the web site has them: the sounds as Ogg Vorbis and the sprites through
# pngquant and zopflipng (2.6 MB instead of 9 MB), made by the tool the site's data packs come from.
find_program(IDIOM_HUNT_SOX sox)
find_program(IDIOM_HUNT_PNGQUANT pngquant)
find_program(IDIOM_HUNT_ZOPFLIPNG zopflipng)
if(IDIOM_HUNT_SOX AND IDIOM_HUNT_PNGQUANT AND IDIOM_HUNT_ZOPFLIPNG)
  file(GLOB_RECURSE asset_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/*)
  set(lean_assets ${PROJECT_BINARY_DIR}/installed-assets)
  add_custom_command(OUTPUT ${lean_assets}.stamp
    COMMAND /usr/bin/python3 ${PROJECT_SOURCE_DIR}/tools/package/make_package_assets.py
            ${PROJECT_SOURCE_DIR}/assets ${lean_assets}
    COMMAND ${CMAKE_COMMAND} -E touch ${lean_assets}.stamp
    DEPENDS ${asset_files} ${PROJECT_SOURCE_DIR}/tools/package/make_package_assets.py
            ${PROJECT_SOURCE_DIR}/tools/web/make_web_assets.py
    COMMENT "Encoding the installed resources (Ogg sounds, quantised sprites)")
  add_custom_target(installed_assets ALL DEPENDS ${lean_assets}.stamp)
  # Whatever builds the game (the tests build only what they run) has its installable resources too.
  add_dependencies(idiom-hunt installed_assets)
  install(DIRECTORY ${lean_assets}/ DESTINATION share/idiom-hunt)
else()
  message(WARNING "sox, pngquant or zopflipng is missing (scripts/setup installs them): an install ships the "
                  "resources as they are, 9 MB instead of 2.6 MB")
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION share/idiom-hunt)
endif()
install(FILES ${CMAKE_CURRENT_LIST_DIR}/${IDIOM_HUNT_APP_ID}.desktop DESTINATION share/applications)
# The links go into XML: a query's "&" must be written as an entity.
string(REPLACE "&" "&amp;" IDIOM_HUNT_HOMEPAGE_XML "${IDIOM_HUNT_HOMEPAGE}")
string(REPLACE "&" "&amp;" IDIOM_HUNT_SCREENSHOTS_URL_XML "${IDIOM_HUNT_SCREENSHOTS_URL}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/${IDIOM_HUNT_APP_ID}.metainfo.xml.in
               ${PROJECT_BINARY_DIR}/${IDIOM_HUNT_APP_ID}.metainfo.xml @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/${IDIOM_HUNT_APP_ID}.metainfo.xml DESTINATION share/metainfo)
foreach(size 16 24 32 48 64 128 192 256 512)
  install(FILES ${CMAKE_CURRENT_LIST_DIR}/icons/idiom-hunt-${size}.png
          DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME idiom-hunt.png)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/NOTICE DESTINATION share/doc/idiom-hunt)

# The manual page and the changelog go in gzipped, without a name or time stamp in the gzip
# header (-n), so that two builds of one version make the same package.
function(idiom_hunt_gzip source output)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
  execute_process(COMMAND gzip -9n -c ${source} OUTPUT_FILE ${output} RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "cannot gzip ${source}")
  endif()
endfunction()
idiom_hunt_gzip(${CMAKE_CURRENT_LIST_DIR}/idiom-hunt.6 ${PROJECT_BINARY_DIR}/idiom-hunt.6.gz)
install(FILES ${PROJECT_BINARY_DIR}/idiom-hunt.6.gz DESTINATION share/man/man6)
idiom_hunt_gzip(${CMAKE_CURRENT_LIST_DIR}/changelog ${PROJECT_BINARY_DIR}/changelog.gz)
install(FILES ${PROJECT_BINARY_DIR}/changelog.gz DESTINATION share/doc/idiom-hunt)

# doc/<package>/copyright, in Debian's machine-readable form. The MIT licence is Debian's
# "Expat", whose text the file already carries for the word lists; another licence is referred
# to in /usr/share/common-licenses when Debian keeps its text there (GPL-3.0-or-later: GPL-3),
# or its text comes from IDIOM_HUNT_LICENSE_FILE.
set(IDIOM_HUNT_LICENSE_FILE "" CACHE FILEPATH
    "The text of the game's licence, for the copyright file (not needed for MIT or one in /usr/share/common-licenses)")
string(REGEX REPLACE "-(only|or-later)$" "" common_license "${IDIOM_HUNT_LICENSE}")
string(REGEX REPLACE "^(L?GPL-[0-9])\\.0$" "\\1" common_license "${common_license}")
set(license_text "")
if(IDIOM_HUNT_LICENSE STREQUAL "MIT" AND NOT IDIOM_HUNT_LICENSE_FILE)
  set(IDIOM_HUNT_LICENSE_FIELD "Expat")
elseif(IDIOM_HUNT_LICENSE_FILE)
  file(READ "${IDIOM_HUNT_LICENSE_FILE}" license_text)
  string(STRIP "${license_text}" license_text)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${IDIOM_HUNT_LICENSE_FILE}")
elseif(common_license AND EXISTS /usr/share/common-licenses/${common_license})
  set(license_text "On Debian systems, the full text of the licence can be found in\n"
                   "/usr/share/common-licenses/${common_license}.")
  string(CONCAT license_text ${license_text})
else()
  message(WARNING "IDIOM_HUNT_LICENSE is ${IDIOM_HUNT_LICENSE}: set IDIOM_HUNT_LICENSE_FILE to its text, "
                  "which the copyright file must carry")
  set(license_text "The text of this licence was not given to the build.")
endif()
if(license_text)
  # A field's further lines start with a space, and an empty one is a lone full stop.
  string(REPLACE "\n" "\n " license_body " ${license_text}")
  string(REGEX REPLACE "\n [ \t]*(\n|$)" "\n .\\1" license_body "${license_body}")
  string(REGEX REPLACE "\n [ \t]*(\n|$)" "\n .\\1" license_body "${license_body}")
  set(IDIOM_HUNT_LICENSE_FIELD "${IDIOM_HUNT_LICENSE}\n${license_body}")
endif()
configure_file(${CMAKE_CURRENT_LIST_DIR}/copyright.in ${PROJECT_BINARY_DIR}/copyright @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/copyright DESTINATION share/doc/idiom-hunt)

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
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${IDIOM_HUNT_HOMEPAGE}")
# The shared libraries the binary links come from dpkg-shlibdeps. The font is found through
# fontconfig: Noto CJK, or one of the other CJK fonts that draw every playable character of
# both scripts and the ASCII of the texts (Droid Sans Fallback, say, has no ASCII).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-cjk | fonts-wqy-microhei | fonts-wqy-zenhei")
# The binary moves to /usr/games and loses the compiler's notes once it is staged.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/DebianStaging.cmake)
set(CPACK_IDIOM_HUNT_STRIP "${CMAKE_STRIP}")
include(CPack)
