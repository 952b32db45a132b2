# Plays one scenario and compares its trace (and exit status) with the expected file beside it.
# The simulator runs beside a loopback HTTP server serving served/ (the scenario reaches it as
# ${TORCHLET_SERVER}); the server's address in the trace reads ${TORCHLET_SERVER} again, since its port
# changes from run to run.
string(REGEX REPLACE "\\.scenario$" ".trace" expected_file ${SCENARIO})
get_filename_component(folder ${SCENARIO} DIRECTORY)
execute_process(COMMAND ${SERVE} ${folder}/served -- ${TORCHLET} ${SCENARIO}
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT err MATCHES "^loopback_serve: TORCHLET_SERVER=([^\n]*)\n")
  message(FATAL_ERROR "the loopback server did not start: ${err}")
endif()
set(address ${CMAKE_MATCH_1})
string(REGEX REPLACE "^loopback_serve: [^\n]*\n" "" err "${err}")
string(REPLACE "${address}" "\${TORCHLET_SERVER}" out "${out}")
file(READ ${expected_file} expected)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "torchlet exited ${rc}: ${err}")
endif()
if(NOT out STREQUAL expected)
  file(WRITE ${expected_file}.actual "${out}")
  message(FATAL_ERROR "trace differs from ${expected_file}; actual trace written to ${expected_file}.actual\n${out}")
endif()
