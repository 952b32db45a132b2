# The simulator's own failures, each one clear line and exit status 2: a folder given as the scenario, and
# a trace that cannot be written (standard output on a full disk).
function(expect_failure what expected_err)
  execute_process(COMMAND ${ARGN} OUTPUT_QUIET ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(NOT rc EQUAL 2 OR NOT err STREQUAL "${expected_err}")
    message(FATAL_ERROR "${what}: exit ${rc}, said: ${err}")
  endif()
endfunction()

expect_failure("a folder as scenario" "torchlet: ${FOLDER}: cannot read: it is a folder\n" ${TORCHLET} ${FOLDER})
execute_process(COMMAND ${TORCHLET} ${SCENARIO} OUTPUT_FILE /dev/full ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 2 OR NOT err STREQUAL "torchlet: cannot write the trace: No space left on device\n")
  message(FATAL_ERROR "a full disk for the trace: exit ${rc}, said: ${err}")
endif()
