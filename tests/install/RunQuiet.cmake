# Runs a checking tool and fails on a failure or on anything it says on its
# error output, showing what it said.
#   cmake -DCOMMAND="tool;arg;..." [-DENV="NAME=value;..."] -P RunQuiet.cmake
foreach(pair IN LISTS ENV)
  string(REGEX MATCH "^([^=]*)=(.*)$" _ "${pair}")
  set(ENV{${CMAKE_MATCH_1}} "${CMAKE_MATCH_2}")
endforeach()
execute_process(COMMAND ${COMMAND} RESULT_VARIABLE failed OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(failed OR NOT err STREQUAL "")
  message(FATAL_ERROR "${COMMAND}: ${failed}\n${out}\n${err}")
endif()
