# gallerix_add_test(<target> SOURCES ... LIBS ... [GUI] [MAIN <entry>] [TEST_FILTER <filter>])
# MAIN names another test entry than the usual one (the tests of Alinex's internals use theirs).
# TEST_FILTER (a gtest filter) chooses the tests run this way; tests left out run elsewhere (under
# Xvfb, those that need OpenGL).
# Every test runs with a fresh GALLERIX_HOME (see tests/with-temp-home.sh) and
# Qt's offscreen platform, so no test touches the user's files or needs a display.
include(GoogleTest)
find_package(GTest REQUIRED)

function(gallerix_add_test target)
  cmake_parse_arguments(ARG "GUI" "MAIN;TEST_FILTER" "SOURCES;LIBS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  if(ARG_MAIN)
    target_link_libraries(${target} PRIVATE ${ARG_MAIN} ${ARG_LIBS} GTest::gmock)
  elseif(ARG_GUI)
    target_link_libraries(${target} PRIVATE gallerix_gui_test_main ${ARG_LIBS} GTest::gmock)
  else()
    target_link_libraries(${target} PRIVATE gallerix_test_main ${ARG_LIBS} GTest::gmock)
  endif()
  target_compile_definitions(${target} PRIVATE
    GALLERIX_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data")
  set_target_properties(${target} PROPERTIES
    CROSSCOMPILING_EMULATOR "${PROJECT_SOURCE_DIR}/tests/with-temp-home.sh")
  set(filter)
  if(ARG_TEST_FILTER)
    set(filter TEST_FILTER "${ARG_TEST_FILTER}")
  endif()
  gtest_discover_tests(${target}
    ${filter}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 300)
endfunction()
