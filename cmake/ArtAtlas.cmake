# The game's pictures: assets/art/*.svg packed into one texture atlas (atlas.png, atlas.txt)
# under <build>/art by scripts/art_atlas.py, which renders it with librsvg's rsvg-convert.
# Both builds run it on the build machine; the page carries the result in index.data.
find_program(RSVG_CONVERT rsvg-convert NO_CMAKE_FIND_ROOT_PATH)
if(NOT RSVG_CONVERT)
  message(FATAL_ERROR "rsvg-convert not found: install librsvg2-bin (scripts/setup)")
endif()
find_program(CELLBLOCK_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT CELLBLOCK_PYTHON)
  find_program(CELLBLOCK_PYTHON python3 NO_CMAKE_FIND_ROOT_PATH REQUIRED)
endif()

set(CELLBLOCK_ART_DIR ${CMAKE_BINARY_DIR}/art)
file(GLOB CELLBLOCK_ART_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/art/*.svg)
add_custom_command(
  OUTPUT ${CELLBLOCK_ART_DIR}/atlas.png ${CELLBLOCK_ART_DIR}/atlas.txt
  COMMAND ${CELLBLOCK_PYTHON} ${PROJECT_SOURCE_DIR}/scripts/art_atlas.py --src ${PROJECT_SOURCE_DIR}/assets/art
          --out ${CELLBLOCK_ART_DIR} --rsvg ${RSVG_CONVERT}
  DEPENDS ${CELLBLOCK_ART_SOURCES} ${PROJECT_SOURCE_DIR}/scripts/art_atlas.py
  COMMENT "Packing assets/art into the texture atlas"
  VERBATIM)
add_custom_target(cellblock_art ALL DEPENDS ${CELLBLOCK_ART_DIR}/atlas.png ${CELLBLOCK_ART_DIR}/atlas.txt)
