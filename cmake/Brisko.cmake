# brisko_add_library(name SOURCES ... [LIBS ...])
# One static library per subsystem; its folder is its public include root.
function(brisko_add_library name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${A_LIBS})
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
