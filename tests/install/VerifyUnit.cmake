# Checks the staged unit with systemd-analyze, its program and its manual
# page taken from the stage.
#   cmake -DSTAGE=... -DSYSTEMD_ANALYZE=... -P VerifyUnit.cmake
file(READ "${STAGE}/usr/lib/systemd/system/brisko-server.service" unit)
string(REPLACE "ExecStart=/usr/bin/" "ExecStart=${STAGE}/usr/bin/" unit "${unit}")
file(WRITE "${STAGE}/verify/brisko-server.service" "${unit}")
set(ENV{MANPATH} "${STAGE}/usr/share/man")
execute_process(COMMAND "${SYSTEMD_ANALYZE}" verify "${STAGE}/verify/brisko-server.service"
                RESULT_VARIABLE failed OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(failed OR NOT err STREQUAL "")
  message(FATAL_ERROR "systemd-analyze verify: ${failed}\n${out}\n${err}")
endif()
