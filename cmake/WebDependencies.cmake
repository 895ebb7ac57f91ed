# The libraries for the WebAssembly build (the `web` preset, driven by scripts/web): the same
# targets cmake/Dependencies.cmake makes for the desktop, pointing at the wasm builds of
# Debian's source packages (CELLBLOCK_WEB_<LIB> = their prefixes) and at Debian's header-only
# libraries. Those headers are linked into a folder of their own: /usr/include as a whole would
# put the host's C library in front of emscripten's.
foreach(lib SDL2 BULLET RECAST SQLITE IMGUI)
  if(NOT IS_DIRECTORY "${CELLBLOCK_WEB_${lib}}")
    message(FATAL_ERROR "CELLBLOCK_WEB_${lib} is not set to the library's wasm prefix; build with scripts/web")
  endif()
endforeach()

set(CELLBLOCK_WEB_HEADERS ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${CELLBLOCK_WEB_HEADERS})
foreach(dir glm nlohmann CLI fmt spdlog stb)
  if(NOT IS_DIRECTORY /usr/include/${dir})
    message(FATAL_ERROR "/usr/include/${dir} is missing; run scripts/setup")
  endif()
  file(CREATE_LINK /usr/include/${dir} ${CELLBLOCK_WEB_HEADERS}/${dir} SYMBOLIC)
endforeach()

function(cellblock_web_interface name)
  cmake_parse_arguments(ARG "" "" "INCLUDE;LINK;DEFINE" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${ARG_INCLUDE}"
    INTERFACE_LINK_LIBRARIES "${ARG_LINK}"
    INTERFACE_COMPILE_DEFINITIONS "${ARG_DEFINE}")
endfunction()

# These come first: the shims (<coroutine> for libc++ 13, <epoxy/gl.h> as OpenGL ES 3), and
# SDL2's own folder, since emscripten's sysroot carries an old SDL.h of its own.
include_directories(BEFORE ${PROJECT_SOURCE_DIR}/web/include ${CELLBLOCK_WEB_SDL2}/include/SDL2)

cellblock_web_interface(glm::glm INCLUDE ${CELLBLOCK_WEB_HEADERS})
cellblock_web_interface(fmt::fmt INCLUDE ${CELLBLOCK_WEB_HEADERS} DEFINE FMT_HEADER_ONLY)
cellblock_web_interface(spdlog::spdlog INCLUDE ${CELLBLOCK_WEB_HEADERS} LINK fmt::fmt DEFINE SPDLOG_FMT_EXTERNAL)
cellblock_web_interface(CLI11::CLI11 INCLUDE ${CELLBLOCK_WEB_HEADERS})
cellblock_web_interface(nlohmann_json::nlohmann_json INCLUDE ${CELLBLOCK_WEB_HEADERS})

set(b ${CELLBLOCK_WEB_BULLET})
cellblock_web_interface(PkgConfig::BULLET INCLUDE ${b}/include/bullet
  LINK "${b}/lib/libBulletDynamics.a;${b}/lib/libBulletCollision.a;${b}/lib/libLinearMath.a")
set(r ${CELLBLOCK_WEB_RECAST})
add_library(cellblock_recast INTERFACE)
target_include_directories(cellblock_recast SYSTEM INTERFACE ${r}/include/recastnavigation)
target_link_libraries(cellblock_recast INTERFACE ${r}/lib/libDetourCrowd.a ${r}/lib/libDetour.a ${r}/lib/libRecast.a)
cellblock_web_interface(SQLite::SQLite3 INCLUDE ${CELLBLOCK_WEB_SQLITE}/include
  LINK ${CELLBLOCK_WEB_SQLITE}/lib/libsqlite3.a)
cellblock_web_interface(SDL2::SDL2 INCLUDE ${CELLBLOCK_WEB_SDL2}/include/SDL2
  LINK ${CELLBLOCK_WEB_SDL2}/lib/libSDL2.a)
cellblock_web_interface(PkgConfig::EPOXY)
cellblock_web_interface(PkgConfig::X11)  # no X on the page
cellblock_web_interface(PkgConfig::IMGUI INCLUDE ${CELLBLOCK_WEB_IMGUI}/include
  LINK "${CELLBLOCK_WEB_IMGUI}/lib/libimgui.a;SDL2::SDL2" DEFINE IMGUI_IMPL_OPENGL_ES3)
cellblock_web_interface(PkgConfig::STB INCLUDE ${CELLBLOCK_WEB_HEADERS}/stb)

# libc++ 13 gaps: the ranges algorithms the game calls, and coroutines still under
# std::experimental (web/include/coroutine), which clang 14 warns about.
add_compile_options("SHELL:-include ${PROJECT_SOURCE_DIR}/web/include/RangesAlgorithms.h"
  $<$<COMPILE_LANGUAGE:CXX>:-Wno-deprecated-experimental-coroutine>)

# Exceptions are part of the game's error handling (bad saves, broken data files).
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
