# The build refuses an include that breaks the library layering (cmake/check_layering.cmake):
# every library waits for the check, which runs again whenever a source file changes.
file(GLOB_RECURSE velnor_layered_srcs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/*.h ${PROJECT_SOURCE_DIR}/src/*.cpp)
add_custom_command(
  OUTPUT ${PROJECT_BINARY_DIR}/layering.stamp
  COMMAND ${CMAKE_COMMAND} -DSRC=${PROJECT_SOURCE_DIR}/src -P ${PROJECT_SOURCE_DIR}/cmake/check_layering.cmake
  COMMAND ${CMAKE_COMMAND} -E touch ${PROJECT_BINARY_DIR}/layering.stamp
  DEPENDS ${velnor_layered_srcs} ${PROJECT_SOURCE_DIR}/cmake/check_layering.cmake
  COMMENT "Checking the library layering of every include"
  VERBATIM)
add_custom_target(velnor_layering DEPENDS ${PROJECT_BINARY_DIR}/layering.stamp)

# velnor_library(name DEPS ...): one static library from the .cpp files of the calling folder
# (not its subfolders), so that adding a source file needs no edit here.
function(velnor_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT srcs)
    set(stub ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
    file(WRITE ${stub} "// This library has no sources yet.\n")
    set(srcs ${stub})
  endif()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  add_dependencies(${name} velnor_layering)
endfunction()

# velnor_test(name DEPS ... [LABEL gui] [TIMEOUT s]): one GoogleTest program from the .cpp files of a test folder.
function(velnor_test name)
  cmake_parse_arguments(ARG "" "LABEL;TIMEOUT" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  # Every test program runs in a private home from before its main.
  add_executable(${name} ${srcs} ${PROJECT_SOURCE_DIR}/tests/fixtures/private_home.cpp)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  # A folder whose tests need set-up (registering shape kinds) brings its own main.cpp.
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/main.cpp)
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock)
  else()
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest_main GTest::gmock)
  endif()
  if(NOT ARG_LABEL)
    set(ARG_LABEL unit)
  endif()
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 120)
  endif()
  # Names without the parameter's bytes: a case's name says which it is, and stays the same.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES TEST_LIST ${name}_tests)
  # The properties are set from a script run after discovery, where the environment list is one
  # quoted value: passed through gtest_discover_tests, its ';' would split the property list and
  # lose the properties after it (the display lock).
  set(env "LIBGL_ALWAYS_SOFTWARE=1")
  set(lock "")
  if(ARG_LABEL STREQUAL "gui")
    # One display for all GUI tests: they run one at a time even under ctest -j.
    set(lock "RESOURCE_LOCK xdisplay")
  endif()
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${name}_properties.cmake)
  file(WRITE ${script}
       "if(${name}_tests)\n"
       "  set_tests_properties(\${${name}_tests} PROPERTIES LABELS ${ARG_LABEL} TIMEOUT ${ARG_TIMEOUT}\n"
       "                      ENVIRONMENT \"${env}\" ${lock})\n"
       "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${script})
endfunction()
