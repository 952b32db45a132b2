# The simulator's refusals, each one clear line (a mistake in the command line is followed by the usage)
# and exit status 2.
function(expect_refusal what expected_err)
  execute_process(COMMAND ${ARGN} OUTPUT_QUIET ERROR_VARIABLE err RESULT_VARIABLE rc)
  string(FIND "${err}" "${expected_err}" at)
  string(REGEX REPLACE "^[^\n]*\n" "" after_first_line "${err}")
  if(NOT rc EQUAL 2 OR NOT at EQUAL 0 OR NOT (after_first_line STREQUAL "" OR after_first_line MATCHES "^usage: "))
    message(FATAL_ERROR "${what}: exit ${rc}, said: ${err}")
  endif()
endfunction()

set(work ${CMAKE_CURRENT_BINARY_DIR}/exit_status)
file(REMOVE_RECURSE ${work})
file(MAKE_DIRECTORY ${work})
file(WRITE ${work}/file "")

expect_refusal("a folder as scenario" "torchlet: ${FOLDER}: cannot read: it is a folder\n" ${TORCHLET} ${FOLDER})
expect_refusal("a scenario without line ends" "torchlet: /dev/zero:1: the line is longer than 1 MiB\n" ${TORCHLET} /dev/zero)
expect_refusal("a file as device folder" "torchlet: --device ${work}/file is a file, not a folder\n" ${TORCHLET} --device ${work}/file ${SCENARIO})
expect_refusal("a device folder under a file" "torchlet: --device ${work}/file/device: the folder cannot be made (Not a directory)\n"
               ${TORCHLET} --device ${work}/file/device ${SCENARIO})
expect_refusal("events of a missing device" "torchlet events: --device ${work}/missing: there is no device folder there\n"
               ${TORCHLET} events --device ${work}/missing)
expect_refusal("events of a file" "torchlet events: --device ${work}/file is a file, not a folder\n" ${TORCHLET} events --device ${work}/file)
expect_refusal("events without a device" "torchlet: events needs the device folder: --device DIR\n" ${TORCHLET} events)
expect_refusal("an unknown option" "torchlet: unknown option '--bogus'\n" ${TORCHLET} --bogus)
expect_refusal("--device without a folder" "torchlet: --device takes the device folder: --device DIR\n" ${TORCHLET} --device)

execute_process(COMMAND ${TORCHLET} ${SCENARIO} OUTPUT_FILE /dev/full ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 2 OR NOT err STREQUAL "torchlet: cannot write the trace: No space left on device\n")
  message(FATAL_ERROR "a full disk for the trace: exit ${rc}, said: ${err}")
endif()
