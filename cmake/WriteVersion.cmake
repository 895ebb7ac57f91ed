# Writes OUT (a header with the version and the commit it was built from), touching it only
# when the text changes, so a build after a new commit relinks the game and nothing else.
execute_process(COMMAND git -C "${SOURCE_DIR}" describe --always --dirty --abbrev=12
                OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE failed)
if(failed OR commit STREQUAL "")
  set(commit "unknown")
endif()
set(text "// Generated at build time by cmake/WriteVersion.cmake.\n#pragma once\n#define CELLBLOCK_VERSION \"${VERSION}\"\n#define CELLBLOCK_COMMIT \"${commit}\"\n")
if(EXISTS "${OUT}")
  file(READ "${OUT}" old)
endif()
if(NOT old STREQUAL text)
  file(WRITE "${OUT}" "${text}")
endif()
