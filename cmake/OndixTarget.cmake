# One library target per folder: every .cpp beside the CMakeLists.txt is compiled into
# a static library named NAME; headers are included by folder-relative paths from the
# repository root (e.g. "platform/afx/Archive.h"). A tests/ folder next to it becomes one
# GoogleTest executable NAME_tests, registered with CTest and run headless.
#
#   ondix_library(NAME [DEPS target...] [PRIVATE_DEPS target...] [TEST_DEPS target...])
function(ondix_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS;TEST_DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  ondix_tests(${name} ${ARG_TEST_DEPS})
endfunction()

# A header-only target for the headers beside the CMakeLists.txt (ids and other constants
# that several libraries share without linking the code of their owner). Headers are
# included from the repository root as a library's are; DEPS are the targets they include.
#
#   ondix_header_library(NAME [DEPS target...])
function(ondix_header_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  add_library(${name} INTERFACE)
  target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} INTERFACE ${ARG_DEPS})
endfunction()

# Builds NAME_tests from tests/*.cpp when that folder exists.
function(ondix_tests name)
  set(dir ${CMAKE_CURRENT_SOURCE_DIR}/tests)
  if(NOT EXISTS ${dir})
    return()
  endif()
  file(GLOB test_sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT test_sources)
    return()
  endif()
  add_executable(${name}_tests ${test_sources})
  target_link_libraries(${name}_tests PRIVATE ${name} ${ARGN} GTest::gtest GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${name}_tests
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# Adds every immediate subfolder that has a CMakeLists.txt (tests/ folders excepted), so a
# new library folder joins the build without editing its parent.
function(ondix_add_subdirectories)
  file(GLOB children LIST_DIRECTORIES true CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child IN LISTS children)
    get_filename_component(leaf ${child} NAME)
    if(IS_DIRECTORY ${child} AND EXISTS ${child}/CMakeLists.txt AND NOT leaf STREQUAL "tests")
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()
