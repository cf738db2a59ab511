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
  # brimvale_test_support holds the main: it fails a test on an error line the test did not declare.
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} brimvale_test_support GTest::gtest GTest::gmock)
  set(labels ${ARG_LABEL})
  if(ARG_TSAN)
    list(APPEND labels tsan)
    add_dependencies(tsan_tests ${name})
  endif()
  set(env "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy;${ARG_ENV}")
  # gtest_discover_tests flattens list-valued PROPERTIES (only the first label or variable would
  # survive), so the properties are applied from an include file once the tests are known.
  # The executable name prefixes each test so that names stay unique across executables.
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 TEST_LIST ${name}_TESTS
    TEST_PREFIX "${name}.")
  set(props ${CMAKE_CURRENT_BINARY_DIR}/${name}_properties.cmake)
  file(WRITE ${props}
    "foreach(t \${${name}_TESTS})\n"
    "  set_tests_properties(\${t} PROPERTIES LABELS \"${labels}\" ENVIRONMENT \"${env}\" TIMEOUT 300)\n"
    "endforeach()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${props})
endfunction()

# brimvale_gtest_folder(name LABEL label LIBS ...): one executable from every *_test.cpp below the
# current folder, except in subfolders that have a CMakeLists.txt of their own (special executables,
# which may nest).
function(brimvale_gtest_folder name)
  cmake_parse_arguments(ARG "TSAN" "LABEL" "LIBS;ENV" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  file(GLOB_RECURSE own_lists CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  set(own_dirs)
  foreach(list_file ${own_lists})
    get_filename_component(dir ${list_file} DIRECTORY)
    list(APPEND own_dirs ${dir})
  endforeach()
  foreach(dir ${own_dirs})
    list(FILTER sources EXCLUDE REGEX "^${dir}/")
    # A folder inside another one with its own CMakeLists.txt is added by that one.
    set(nested FALSE)
    foreach(outer ${own_dirs})
      if(NOT outer STREQUAL dir AND dir MATCHES "^${outer}/")
        set(nested TRUE)
      endif()
    endforeach()
    if(NOT nested)
      add_subdirectory(${dir})
    endif()
  endforeach()
  if(sources)
    set(tsan_flag)
    if(ARG_TSAN)
      set(tsan_flag TSAN)
    endif()
    brimvale_gtest(${name} LABEL ${ARG_LABEL} SOURCES ${sources} LIBS ${ARG_LIBS} ENV ${ARG_ENV} ${tsan_flag})
  endif()
endfunction()

# Adds every subfolder of the current folder that has a CMakeLists.txt (tests/, bench/, fuzz/).
function(brimvale_add_subfolders)
  file(GLOB areas LIST_DIRECTORIES true CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(area ${areas})
    if(IS_DIRECTORY ${area} AND EXISTS ${area}/CMakeLists.txt)
      add_subdirectory(${area})
    endif()
  endforeach()
endfunction()
