# The libraries of the browser build, from the prefix scripts/web-build makes (IDIOM_HUNT_WEB_PREFIX),
# under the target names the native build gets from pkg-config and CMake's modules.
if(NOT IDIOM_HUNT_WEB_PREFIX)
  message(FATAL_ERROR "the browser build needs -DIDIOM_HUNT_WEB_PREFIX=<the libraries' prefix> (scripts/web-build sets it)")
endif()
list(APPEND CMAKE_FIND_ROOT_PATH "${IDIOM_HUNT_WEB_PREFIX}")
# Named one by one: emscripten's own system has an SDL2 package file that asks for its SDL port.
foreach(package SDL2 freetype SDL2_ttf SDL2_image)
  set(${package}_DIR "${IDIOM_HUNT_WEB_PREFIX}/lib/cmake/${package}" CACHE PATH "" FORCE)
endforeach()
# SDL2_ttf's package file finds FreeType through CMake's module, which keeps what it found in the
# cache: a build folder configured against an earlier library set would go on linking that one.
set(FREETYPE_INCLUDE_DIR_ft2build "${IDIOM_HUNT_WEB_PREFIX}/include/freetype2" CACHE PATH "" FORCE)
set(FREETYPE_INCLUDE_DIR_freetype2 "${IDIOM_HUNT_WEB_PREFIX}/include/freetype2" CACHE PATH "" FORCE)
set(FREETYPE_LIBRARY_RELEASE "${IDIOM_HUNT_WEB_PREFIX}/lib/libfreetype.a" CACHE FILEPATH "" FORCE)
find_package(SDL2 CONFIG REQUIRED)
find_package(freetype CONFIG REQUIRED)
find_package(SDL2_ttf CONFIG REQUIRED)
# SDL2_image decodes PNG with stb, but its package file asks for libpng all the same.
add_library(PNG::PNG INTERFACE IMPORTED)
find_package(SDL2_image CONFIG REQUIRED)

add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_link_libraries(PkgConfig::SDL2 INTERFACE SDL2_ttf::SDL2_ttf-static SDL2_image::SDL2_image-static
                      SDL2::SDL2-static)
# OpenAL is emscripten's own, over Web Audio.
add_library(PkgConfig::OPENAL INTERFACE IMPORTED)
target_link_libraries(PkgConfig::OPENAL INTERFACE openal)

add_library(SQLite::SQLite3 STATIC IMPORTED)
set_target_properties(SQLite::SQLite3 PROPERTIES IMPORTED_LOCATION "${IDIOM_HUNT_WEB_PREFIX}/lib/libsqlite3.a"
                      INTERFACE_INCLUDE_DIRECTORIES "${IDIOM_HUNT_WEB_PREFIX}/include")
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE "${IDIOM_HUNT_WEB_PREFIX}/include")

# Exceptions are the game's error path (bad files are caught and logged), so they are on, as
# WebAssembly's own.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)
# emcc puts its old SDL 1 headers on the path unless told not to; SDL2 comes from the prefix.
add_compile_options(-sUSE_SDL=0)
# Its libc++ has coroutines under their experimental names only (web/include/coroutine).
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-sUSE_SDL=0)

# Headers that emscripten's system lacks or keeps elsewhere (web/include).
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/web/include)
# No path of the machine that built it lands in the wasm: two checkouts of one commit build
# the same site, so its version stays the same and visitors download nothing again.
add_compile_options(-ffile-prefix-map=${CMAKE_SOURCE_DIR}/= -ffile-prefix-map=${CMAKE_BINARY_DIR}/=)
