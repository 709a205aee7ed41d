# One place for the warning flags every target of the project uses.
add_library(kordavo_warnings INTERFACE)
target_compile_options(kordavo_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow=local -Wnon-virtual-dtor
  -Woverloaded-virtual -Wimplicit-fallthrough)
target_compile_definitions(kordavo_warnings INTERFACE QT_NO_FOREACH)
