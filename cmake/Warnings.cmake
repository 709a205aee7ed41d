# One place for the warning flags every target of the project uses.
add_library(kordavo_warnings INTERFACE)
target_compile_options(kordavo_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow=local -Wnon-virtual-dtor
  -Woverloaded-virtual -Wimplicit-fallthrough)
target_compile_definitions(kordavo_warnings INTERFACE QT_NO_FOREACH)

# Every library of the project is declared with kordavo_library, which
# applies what all of them share: the warnings above, AUTOUIC for the
# Designer forms among its sources, and the include policy: a header is
# named by its path from an include root, "data/ReadingLine.h" for main/'s
# subsystems, "common/Outcome.h" for the other top folders, and
# "support/TestSettings.h" for what tests share. No library publishes its own
# folder, so a bare "ReadingLine.h" from another folder does not compile.
#   kordavo_library(<target> [NO_MOC] [FORMS_PUBLIC] <sources>...)
# FORMS_PUBLIC makes the generated ui_*.h headers visible to users of the
# library (the tests that reach into a form); NO_MOC for a library without
# Q_OBJECT classes.
function(kordavo_library target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "NO_MOC;FORMS_PUBLIC" "" "")
  add_library(${target} STATIC ${arg_UNPARSED_ARGUMENTS})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/main)
  if(CMAKE_CURRENT_SOURCE_DIR MATCHES "^${PROJECT_SOURCE_DIR}/tests(/|$)")
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/tests)
  endif()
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
