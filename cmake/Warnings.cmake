# Warnings every target of ours compiles with; they are kept at zero.
add_library(cellblock_warnings INTERFACE)
target_compile_options(cellblock_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Wcast-align
  -Woverloaded-virtual -Wimplicit-fallthrough)
