include(GoogleTest)

if(BRIMVALE_TESTS)
  enable_testing()
  # Built by the ThreadSanitizer run of CI: only the executables marked TSAN.
  add_custom_target(tsan_tests)
endif()

# brimvale_gtest(name LABEL label SOURCES ... LIBS ... [TSAN] [ENV VAR=VALUE ...])
# One test executable; every gtest case becomes a CTest test carrying LABEL.
function(brimvale_gtest name)
  cmake_parse_arguments(ARG "TSAN" "LABEL" "SOURCES;LIBS;ENV" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  set(labels ${ARG_LABEL})
  if(ARG_TSAN)
    list(APPEND labels tsan)
    add_dependencies(tsan_tests ${name})
  endif()
  set(env "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy;${ARG_ENV}")
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS "${labels}" ENVIRONMENT "${env}" TIMEOUT 300)
endfunction()
