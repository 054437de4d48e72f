# The libraries of the browser build, found in the prefix scripts/web.sh builds them into from
# Debian's source packages (all static). librsvg and cairo do not exist there: the sprites are
# drawn by src/platform/web/NanoSvgArt.cpp instead of src/platform/sdl/SvgArt.cpp.
set(BP_WEB_PREFIX "" CACHE PATH "Where the web build's libraries are installed")
if(NOT BP_WEB_PREFIX OR NOT EXISTS "${BP_WEB_PREFIX}/include/SDL2/SDL.h")
  message(FATAL_ERROR "BP_WEB_PREFIX must name the web libraries' prefix (build them with ./play --web)")
endif()
list(APPEND CMAKE_PREFIX_PATH "${BP_WEB_PREFIX}")
list(APPEND CMAKE_FIND_ROOT_PATH "${BP_WEB_PREFIX}")

# Threads render the songs off the main thread, as on the desktop: the whole program is built
# for shared memory (the page must then be cross-origin isolated, which tools/web_server.py does).
add_compile_options(-pthread)
# libc++ 14 has no <coroutine> yet: the game's own stand-in comes first on the include path.
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/src/platform/web/compat)
add_link_options(-pthread)
# The game catches exceptions (bad files, flags); emscripten would otherwise abort on a throw.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# EM_ASM blocks name their arguments $0, $1.
add_compile_options(-Wno-dollar-in-identifier-extension)

# Static-only installs name their targets <name>-static; the game links the usual names.
function(bp_web_target name)
  foreach(candidate ${ARGN})
    if(NOT TARGET ${name} AND TARGET ${candidate})
      add_library(${name} INTERFACE IMPORTED)
      target_link_libraries(${name} INTERFACE ${candidate})
    endif()
  endforeach()
  if(NOT TARGET ${name})
    message(FATAL_ERROR "the web build has no ${name} in ${BP_WEB_PREFIX}")
  endif()
endfunction()

# Emscripten's own sysroot has an SDL2 config of its "ports" (which download SDL): ours is named.
set(SDL2_DIR "${BP_WEB_PREFIX}/lib/cmake/SDL2" CACHE PATH "" FORCE)
find_package(SDL2 REQUIRED CONFIG)
bp_web_target(SDL2::SDL2 SDL2::SDL2-static)
find_package(freetype CONFIG QUIET)
if(TARGET freetype AND NOT TARGET Freetype::Freetype)
  add_library(Freetype::Freetype INTERFACE IMPORTED)
  target_link_libraries(Freetype::Freetype INTERFACE freetype)
endif()
find_package(SDL2_ttf REQUIRED CONFIG)
bp_web_target(SDL2_ttf::SDL2_ttf SDL2_ttf::SDL2_ttf-static)
find_package(SDL2_mixer REQUIRED CONFIG)
bp_web_target(SDL2_mixer::SDL2_mixer SDL2_mixer::SDL2_mixer-static)
# SDL_image reads and writes PNG with its own built-in code here (the STB backend and miniz),
# yet its installed config still asks for libpng.
if(NOT TARGET PNG::PNG)
  add_library(PNG::PNG INTERFACE IMPORTED)
endif()
find_package(SDL2_image REQUIRED CONFIG)
bp_web_target(SDL2_image::SDL2_image SDL2_image::SDL2_image-static)
find_package(pugixml REQUIRED CONFIG)
bp_web_target(pugixml::pugixml pugixml::static pugixml)
find_package(box2d REQUIRED CONFIG)

find_library(BP_WEB_NETTLE nettle PATHS "${BP_WEB_PREFIX}/lib" "${BP_WEB_PREFIX}/lib64" NO_DEFAULT_PATH REQUIRED)
add_library(PkgConfig::NETTLE STATIC IMPORTED)
set_target_properties(PkgConfig::NETTLE PROPERTIES IMPORTED_LOCATION "${BP_WEB_NETTLE}"
                      INTERFACE_INCLUDE_DIRECTORIES "${BP_WEB_PREFIX}/include")
# Header-only here: fmt, CLI11 and nlohmann-json (Debian's headers, copied into the prefix).
add_library(fmt::fmt INTERFACE IMPORTED)
set_target_properties(fmt::fmt PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${BP_WEB_PREFIX}/include"
                      INTERFACE_COMPILE_DEFINITIONS FMT_HEADER_ONLY)
add_library(CLI11::CLI11 INTERFACE IMPORTED)
set_target_properties(CLI11::CLI11 PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${BP_WEB_PREFIX}/include")
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES
                      "${BP_WEB_PREFIX}/include")
add_library(PkgConfig::RSVG INTERFACE IMPORTED)
add_library(Threads::Threads INTERFACE IMPORTED)

# The browser's own forms of platform files: FloatText (no float charconv in libc++ 14).
set(bp_platform_EXCLUDE ${CMAKE_SOURCE_DIR}/src/platform/FloatText.cpp)
set(bp_platform_sdl_EXCLUDE ${CMAKE_SOURCE_DIR}/src/platform/sdl/SvgArt.cpp)
set(BP_BUILD_TESTS OFF)
set(BP_BUILD_BENCH OFF)
