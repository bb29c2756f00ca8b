# One Qt Test executable per tst_*.cpp file of a test folder, registered with CTest
# and run under the offscreen platform.
function(corvanta_add_tests area)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tst_*.cpp)
  file(GLOB helper_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  list(FILTER helper_sources EXCLUDE REGEX "/tst_[^/]*\\.cpp$")
  # The folder's helpers are compiled once and linked into each of its tests.
  if(helper_sources)
    add_library(${area}_test_helpers OBJECT ${helper_sources})
    target_link_libraries(${area}_test_helpers PUBLIC corvanta_test_support Qt6::Test ${ARG_LIBS})
    set(helpers ${area}_test_helpers)
  else()
    set(helpers "")
  endif()
  # Qt's Core, Gui and Test headers are parsed once for the folder's tests, which share their
  # compile flags (the test build directory among them); a test given flags of its own opts out
  # with DISABLE_PRECOMPILE_HEADERS.
  set(pch ${area}_test_pch)
  file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/precompiled_headers.cpp
    CONTENT "// Compiles the precompiled headers the folder's tests share.\n")
  add_library(${pch} OBJECT ${CMAKE_CURRENT_BINARY_DIR}/precompiled_headers.cpp)
  set_target_properties(${pch} PROPERTIES AUTOMOC OFF)
  target_link_libraries(${pch} PRIVATE corvanta_test_support Qt6::Test ${ARG_LIBS})
  target_precompile_headers(${pch} PRIVATE <QtCore> <QtGui> <QtTest>)
  foreach(src ${test_sources})
    get_filename_component(name ${src} NAME_WE)
    set(target ${area}_${name})
    add_executable(${target} ${src})
    target_link_libraries(${target} PRIVATE ${helpers} corvanta_test_support Qt6::Test ${ARG_LIBS})
    target_precompile_headers(${target} REUSE_FROM ${pch})
    add_test(NAME ${area}/${name} COMMAND ${target})
    set_tests_properties(${area}/${name} PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;CORVANTA_FIXTURES=${CORVANTA_FIXTURES_DIR};CORVANTA_REAL_FIXTURES=${CORVANTA_REAL_FIXTURES_DIR}"
      TIMEOUT 600)
  endforeach()
endfunction()
