# brisko_add_library(name SOURCES ... [LIBS ...])
# One static library per subsystem; its folder is its public include root.
function(brisko_add_library name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${A_LIBS})
  set_property(GLOBAL APPEND PROPERTY BRISKO_LIBRARIES ${name})
endfunction()

# The libraries a target links, followed through every library it links.
function(brisko_linked_closure target out)
  set(seen "")
  set(todo ${target})
  while(todo)
    list(POP_FRONT todo current)
    if(NOT TARGET ${current} OR current IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${current})
    get_target_property(aliased ${current} ALIASED_TARGET)
    if(aliased)
      list(APPEND todo ${aliased})
      continue()
    endif()
    get_target_property(libs ${current} INTERFACE_LINK_LIBRARIES)
    if(libs)
      foreach(lib IN LISTS libs)
        # Only plain target names: Qt's own generator expressions lead to
        # platform pieces, never to another Qt module.
        if(NOT lib MATCHES "^\\$<")
          list(APPEND todo ${lib})
        endif()
      endforeach()
    endif()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

# The floor plan's one hard rule that a compiler cannot see: the base
# library and the rule libraries (*_core) stay free of widgets, so that
# their rules can be used and tested without a window. A link to Qt Widgets,
# even through another library, stops the build here.
function(brisko_check_no_widgets)
  get_property(libraries GLOBAL PROPERTY BRISKO_LIBRARIES)
  foreach(library IN LISTS libraries)
    if(library STREQUAL "brisko_base" OR library MATCHES "_core$")
      brisko_linked_closure(${library} closure)
      foreach(widgets Qt6::Widgets Qt::Widgets Qt6::WidgetsPrivate)
        if(widgets IN_LIST closure)
          message(FATAL_ERROR "${library} links Qt Widgets (through: ${closure}); "
                              "rules below the windows must not depend on them.")
        endif()
      endforeach()
    endif()
  endforeach()
endfunction()

# brisko_add_test(name SOURCES ... [LIBS ...] [LABELS ...])
# A GoogleTest executable linked with the shared test support, run by CTest
# with the offscreen Qt platform so that window tests need no display.
function(brisko_add_test name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE brisko_testsupport ${A_LIBS} GTest::gtest GTest::gmock)
  # Tests start the reference service: building a test builds it too.
  add_dependencies(${name} brisko-server)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;BRISKO_SERVER=$<TARGET_FILE:brisko-server>"
    LABELS "${A_LABELS}")
endfunction()
