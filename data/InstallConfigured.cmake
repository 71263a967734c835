# Writes a file from its template at install time, when the prefix the files
# go to is known (a package installs elsewhere than the build's own prefix).
#   IN, OUT (relative to the prefix), BINDIR, DATADIR (relative or absolute)
#   and PROJECT_VERSION are set by the caller.
foreach(dir BINDIR DATADIR)
  if(IS_ABSOLUTE "${${dir}}")
    set(FULL_${dir} "${${dir}}")
  else()
    set(FULL_${dir} "${CMAKE_INSTALL_PREFIX}/${${dir}}")
  endif()
endforeach()
set(target "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${OUT}")
message(STATUS "Installing: ${target}")
configure_file("${IN}" "${target}" @ONLY)
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${target}")
