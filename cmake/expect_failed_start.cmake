# Runs a program that must fail to start: a non-zero status and the reason on its standard error.
# cmake -DPROGRAM=<path> -DARGS=<a|b|...> -DREASON=<regex> -P expect_failed_start.cmake
# The arguments are split at '|', so that the test's command line passes them as one word.
string(REPLACE "|" ";" ARGS "${ARGS}")
execute_process(COMMAND "${PROGRAM}" ${ARGS} RESULT_VARIABLE status
  OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
if(status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} ${ARGS} ended with status 0\nstderr: ${err}")
endif()
if(NOT err MATCHES "${REASON}")
  message(FATAL_ERROR "${PROGRAM} ${ARGS}: status ${status}, but stderr does not say '${REASON}':\n${err}")
endif()
message(STATUS "status ${status}: ${err}")
