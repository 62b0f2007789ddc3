# Checks that every CTest name is stable and can be named on a command line (ctest -R,
# --rerun-failed): no spaces, no '#', no dumped bytes or addresses.
# Run as a test: cmake -DCTEST=<ctest> -DBUILD_DIR=<build tree> -P check_test_names.cmake

execute_process(COMMAND "${CTEST}" -N --test-dir "${BUILD_DIR}"
  OUTPUT_VARIABLE listing RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "ctest -N failed (${status})")
endif()
string(REPLACE "\n" ";" lines "${listing}")
set(bad "")
set(count 0)
foreach(line IN LISTS lines)
  if(line MATCHES "^ *Test +#[0-9]+: (.*)$")
    set(name "${CMAKE_MATCH_1}")
    math(EXPR count "${count} + 1")
    if(name MATCHES "[ #<>]")
      string(APPEND bad "\n  ${name}")
    endif()
  endif()
endforeach()
if(count EQUAL 0)
  message(FATAL_ERROR "no tests listed in ${BUILD_DIR}")
endif()
if(bad)
  message(FATAL_ERROR "test names that change from build to build or cannot be named:${bad}")
endif()
message(STATUS "${count} test names, all plain")
