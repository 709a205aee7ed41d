# KORDAVO_SANITIZE: a comma-separated list of sanitizers (for example
# "address,undefined") that every target of the build is compiled and linked
# with. Undefined behaviour stops the program at the first report instead of
# printing and going on, so a test cannot pass over it.
set(KORDAVO_SANITIZE "" CACHE STRING "Sanitizers for the whole build, e.g. address,undefined")

if(KORDAVO_SANITIZE)
  set(_kordavo_san_flags -fsanitize=${KORDAVO_SANITIZE} -fno-omit-frame-pointer)
  if(KORDAVO_SANITIZE MATCHES "undefined")
    list(APPEND _kordavo_san_flags -fno-sanitize-recover=undefined)
  endif()
  add_compile_options(${_kordavo_san_flags})
  add_link_options(-fsanitize=${KORDAVO_SANITIZE})
  message(STATUS "Sanitizers: ${KORDAVO_SANITIZE}")
endif()

# KORDAVO_FUZZ: the libFuzzer programs of fuzz/ (clang only). The libraries
# they test are compiled with libFuzzer's coverage feedback.
option(KORDAVO_FUZZ "Build the libFuzzer programs (needs clang)" OFF)
if(KORDAVO_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "KORDAVO_FUZZ needs clang (-DCMAKE_CXX_COMPILER=clang++)")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  # The warning set names a few GCC-only warnings.
  add_compile_options(-Wno-unknown-warning-option)
endif()
