# One Qt Test executable per tst_*.cpp file of a test folder, registered with CTest
# and run under the offscreen platform.
function(corvanta_add_tests area)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tst_*.cpp)
  file(GLOB helper_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  list(FILTER helper_sources EXCLUDE REGEX "/tst_[^/]*\\.cpp$")
  foreach(src ${test_sources})
    get_filename_component(name ${src} NAME_WE)
    set(target ${area}_${name})
    add_executable(${target} ${src} ${helper_sources})
    target_link_libraries(${target} PRIVATE corvanta_test_support Qt6::Test ${ARG_LIBS})
    add_test(NAME ${area}/${name} COMMAND ${target})
    set_tests_properties(${area}/${name} PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;CORVANTA_FIXTURES=${CORVANTA_FIXTURES_DIR};CORVANTA_REAL_FIXTURES=${CORVANTA_REAL_FIXTURES_DIR}"
      TIMEOUT 600)
  endforeach()
endfunction()
