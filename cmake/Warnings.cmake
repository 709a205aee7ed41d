# One place for the warning flags every target of the project uses.
add_library(kordavo_warnings INTERFACE)
target_compile_options(kordavo_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow=local -Wnon-virtual-dtor
  -Woverloaded-virtual -Wimplicit-fallthrough)
target_compile_definitions(kordavo_warnings INTERFACE QT_NO_FOREACH)

# Every library of the project is declared with kordavo_library, which
# applies what all of them share: the warnings above, AUTOUIC for the
# Designer forms among its sources, and the include policy (the library's
# own folder, or INCLUDE_DIR, is its public include folder).
#   kordavo_library(<target> [NO_MOC] [FORMS_PUBLIC] [INCLUDE_DIR dir] <sources>...)
# FORMS_PUBLIC makes the generated ui_*.h headers visible to users of the
# library (the tests that reach into a form); NO_MOC for a library without
# Q_OBJECT classes.
function(kordavo_library target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "NO_MOC;FORMS_PUBLIC" "INCLUDE_DIR" "")
  add_library(${target} STATIC ${arg_UNPARSED_ARGUMENTS})
  if(NOT arg_INCLUDE_DIR)
    set(arg_INCLUDE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  target_include_directories(${target} PUBLIC ${arg_INCLUDE_DIR})
  # Last among the target's libraries, after the caller's own, so the flags
  # keep the order they always had.
  cmake_language(EVAL CODE
    "cmake_language(DEFER CALL target_link_libraries [[${target}]] PRIVATE kordavo_warnings)")
  list(FILTER arg_UNPARSED_ARGUMENTS INCLUDE REGEX "\\.ui$")
  if(arg_UNPARSED_ARGUMENTS)
    set_target_properties(${target} PROPERTIES AUTOUIC ON)
  endif()
  if(arg_FORMS_PUBLIC)
    target_include_directories(${target} PUBLIC ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/include)
  endif()
  if(arg_NO_MOC)
    set_target_properties(${target} PROPERTIES AUTOMOC OFF)
  endif()
endfunction()
