# Runs PROGRAM with the arguments ARG1, ARG2 (each may be empty) and fails unless it refuses
# them: exit status 2, its usage on the standard error, nothing on the standard output.
if(DEFINED ARG2)
  execute_process(COMMAND "${PROGRAM}" "${ARG1}" "${ARG2}" RESULT_VARIABLE status
    OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
elseif(DEFINED ARG1)
  execute_process(COMMAND "${PROGRAM}" "${ARG1}" RESULT_VARIABLE status
    OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
else()
  message(FATAL_ERROR "no arguments to refuse")
endif()
if(NOT status STREQUAL "2" OR NOT err MATCHES "^usage: " OR NOT out STREQUAL "")
  message(FATAL_ERROR "expected usage and status 2, got status ${status}\n"
    "standard error: ${err}\nstandard output: ${out}")
endif()
