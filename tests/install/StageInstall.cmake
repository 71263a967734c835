# Installs the build into STAGE (as DESTDIR, prefix /usr) and compares the
# files there with the expected list; then runs the staged programs' --version.
#   cmake -DBUILD=... -DSTAGE=... -DSOURCE=... -DEXPECTED=... -DPNG_ICONS=ON|OFF
#         -DVERSION=... -P StageInstall.cmake
file(REMOVE_RECURSE "${STAGE}")
set(ENV{DESTDIR} "${STAGE}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix /usr
                RESULT_VARIABLE failed OUTPUT_QUIET)
if(failed)
  message(FATAL_ERROR "cmake --install failed")
endif()

file(STRINGS "${EXPECTED}" expected REGEX "^[^#]")
file(GLOB_RECURSE help RELATIVE "${SOURCE}/help" "${SOURCE}/help/*")
foreach(f IN LISTS help)
  list(APPEND expected "share/brisko-updating/help/${f}")
endforeach()
if(PNG_ICONS)
  foreach(size 16 22 24 32 48 64 128 256)
    foreach(id org.brisko.Updating org.brisko.Updating.FileManager)
      list(APPEND expected "share/icons/hicolor/${size}x${size}/apps/${id}.png")
    endforeach()
  endforeach()
endif()
file(GLOB_RECURSE installed RELATIVE "${STAGE}/usr" LIST_DIRECTORIES false "${STAGE}/*")
list(SORT expected)
list(SORT installed)
if(NOT installed STREQUAL expected)
  set(missing ${expected})
  list(REMOVE_ITEM missing ${installed})
  set(extra ${installed})
  list(REMOVE_ITEM extra ${expected})
  message(FATAL_ERROR "installed files differ from the list\n  missing: ${missing}\n  not listed: ${extra}")
endif()

# The unit and the manual pages name the installed places.
file(READ "${STAGE}/usr/lib/systemd/system/brisko-server.service" unit)
if(NOT unit MATCHES "\nExecStart=/usr/bin/brisko-server ")
  message(FATAL_ERROR "the unit does not start /usr/bin/brisko-server:\n${unit}")
endif()
file(READ "${STAGE}/usr/share/man/man1/brisko.1" page)
if(NOT page MATCHES "/usr/share/brisko-updating/help/" OR page MATCHES "@")
  message(FATAL_ERROR "brisko.1 does not name the installed help pages")
endif()

foreach(program brisko-server sitefiles brisko)
  execute_process(COMMAND "${STAGE}/usr/bin/${program}" --version
                  RESULT_VARIABLE failed OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(failed OR NOT out MATCHES "^${program} ${VERSION}\n$")
    message(FATAL_ERROR "${program} --version: ${failed} '${out}' ${err}")
  endif()
endforeach()
