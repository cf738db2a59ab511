# The Android build (the NDK's toolchain sets ANDROID): the game library only, with its dependencies
# fetched and built for the ABI (cmake/AndroidDependencies.cmake); no tools, tests or desktop binary.
if(ANDROID)
  set(_android_default ON)
else()
  set(_android_default OFF)
endif()
option(BRIMVALE_ANDROID "Build the game library for Android" ${_android_default})
if(BRIMVALE_ANDROID)
  set(BRIMVALE_TESTS OFF CACHE BOOL "" FORCE)
  set(BRIMVALE_BENCH OFF CACHE BOOL "" FORCE)
  set(BRIMVALE_FUZZ OFF CACHE BOOL "" FORCE)
endif()

option(BRIMVALE_TESTS "Build the unit tests" ON)
option(BRIMVALE_BENCH "Build the benchmarks" ON)
option(BRIMVALE_FUZZ "Build the libFuzzer targets (needs clang)" OFF)
option(BRIMVALE_WERROR "Treat compiler warnings as errors (the normal build of scripts/test.sh)" OFF)
set(BRIMVALE_SANITIZE "" CACHE STRING "Sanitizers to build with: empty, 'address,undefined' or 'thread'")

add_compile_options(-Wall -Wextra)
if(BRIMVALE_WERROR)
  add_compile_options(-Werror)
endif()

if(BRIMVALE_SANITIZE)
  add_compile_options(-fsanitize=${BRIMVALE_SANITIZE} -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=${BRIMVALE_SANITIZE})
endif()

if(BRIMVALE_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "BRIMVALE_FUZZ needs clang (configure with CXX=clang++ CC=clang)")
  endif()
  # Everything gets coverage instrumentation; only the fuzz targets link the fuzzer's main.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# Ends the process right after its Nth durable store write (BRIMVALE_KILL_AT_WRITE=N), for the kill
# test at every write. Never in a release build.
option(BRIMVALE_KILL_SWITCH "Compile in the kill-at-write fault injection" OFF)
if(BRIMVALE_KILL_SWITCH AND CMAKE_BUILD_TYPE STREQUAL "Release")
  message(FATAL_ERROR "BRIMVALE_KILL_SWITCH is for test builds; a Release build never has it")
endif()
