# Installs the build (-DBUILD) into a fresh prefix under -DWORK, builds the program -DPROGRAM with
# -DCXX against the installed header and library only, and runs it: it must exit 0.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD}" --prefix "${WORK}/prefix"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed:\n${out}")
endif()
file(GLOB_RECURSE libs "${WORK}/prefix/*/libAlinex.so*")
if(NOT libs)
  message(FATAL_ERROR "no libAlinex.so installed:\n${out}")
endif()
list(GET libs 0 lib)
get_filename_component(libdir "${lib}" DIRECTORY)
if(NOT EXISTS "${WORK}/prefix/include/Alinex.h")
  message(FATAL_ERROR "Alinex.h not installed:\n${out}")
endif()
execute_process(COMMAND "${CXX}" -std=c++20 -Wall -Wextra -Werror -I "${WORK}/prefix/include" "${PROGRAM}"
                        -L "${libdir}" -lAlinex "-Wl,-rpath,${libdir}" -o "${WORK}/program"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the program does not build against the installed library:\n${out}")
endif()
execute_process(COMMAND "${WORK}/program" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the program failed (${rc}):\n${out}")
endif()
message(STATUS "${out}")
