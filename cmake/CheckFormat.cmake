# Fails when a C++ file of the project differs from what clang-format makes of it
# (.clang-format at the root).
#   cmake -DROOT=<repository> -DCLANG_FORMAT=<program> -P cmake/CheckFormat.cmake
cmake_minimum_required(VERSION 3.25)
file(GLOB_RECURSE sources "${ROOT}/src/*.h" "${ROOT}/src/*.cpp" "${ROOT}/tests/*.h"
     "${ROOT}/tests/*.cpp" "${ROOT}/bench/*.h" "${ROOT}/bench/*.cpp")
execute_process(COMMAND "${CLANG_FORMAT}" --dry-run --Werror ${sources}
                WORKING_DIRECTORY "${ROOT}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "Not formatted: run clang-format -i on the files named above")
endif()
message(STATUS "Every C++ file is formatted")
