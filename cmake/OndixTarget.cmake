# The layers of the program, lowest first; docs/ARCHITECTURE.md says what each holds. A
# library may use libraries of its own layer and below, never above (scripts/check_layers.py,
# run by CTest, holds every include to that and to the declared dependencies).
set(ONDIX_LAYERS platform util model io view tools commands dialogs panels app)

# One library target per folder: every .cpp beside the CMakeLists.txt is compiled into
# a static library named NAME (a folder of headers only becomes an interface library);
# headers are included by folder-relative paths from the repository root (e.g.
# "platform/afx/Archive.h"). A tests/ folder next to it becomes one GoogleTest executable
# NAME_tests, registered with CTest and run headless.
#
#   ondix_library(NAME LAYER layer [DEPS target...] [PRIVATE_DEPS target...] [TEST_DEPS target...]
#                 [TEST_TIMEOUT seconds] [PART_OF shared-library])
# TEST_TIMEOUT raises the time limit of each of NAME_tests' tests (ondix_discover_tests).
# PART_OF puts the library into a shared library (ondix_shared_library): see there.
function(ondix_library name)
  cmake_parse_arguments(ARG "" "LAYER;TEST_TIMEOUT;PART_OF" "DEPS;PRIVATE_DEPS;TEST_DEPS" ${ARGN})
  if(ARG_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "ondix_library(${name}): unknown arguments ${ARG_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT ARG_LAYER IN_LIST ONDIX_LAYERS)
    message(FATAL_ERROR "ondix_library(${name}): LAYER must be one of ${ONDIX_LAYERS}")
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(sources)
    ondix_mark_gcc_kernels(${sources})
    ondix_unity_sources(sources ${name} ${sources})
  endif()
  if(sources AND ARG_PART_OF)
    ondix_shared_part(${name} ${ARG_PART_OF} "${sources}" "${ARG_DEPS}" "${ARG_PRIVATE_DEPS}")
  elseif(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  else()
    if(ARG_PRIVATE_DEPS)
      message(FATAL_ERROR "ondix_library(${name}): a library of headers only has no PRIVATE_DEPS")
    endif()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  list(JOIN ARG_DEPS " " public)
  list(JOIN ARG_PRIVATE_DEPS " " private)
  list(JOIN ARG_TEST_DEPS " " test)
  set_property(GLOBAL APPEND PROPERTY ONDIX_LAYER_MANIFEST "library ${name} ${ARG_LAYER} ${folder}"
    "deps ${name} public ${public}" "deps ${name} private ${private}" "deps ${name} test ${test}")
  set_property(GLOBAL APPEND PROPERTY ONDIX_DEPENDENCY_NAMES ${ARG_DEPS} ${ARG_PRIVATE_DEPS} ${ARG_TEST_DEPS})
  set(timeout)
  if(ARG_TEST_TIMEOUT)
    set(timeout TIMEOUT ${ARG_TEST_TIMEOUT})
  endif()
  ondix_tests(${name} "${timeout}" ${ARG_TEST_DEPS})
endfunction()

# A library that is part of a shared library: its objects are compiled once, into the static
# library NAME_static with hidden symbols (what the shared library exports is marked in its
# headers), which the shared library takes whole. NAME itself chooses for each program that
# links it: a program whose ONDIX_LINKS_SHARED property is on links the shared library (and,
# beside it, what its parts use); every other (the tests, benchmarks and fuzz targets, which
# reach inside) links NAME_static.
function(ondix_shared_part name shared sources deps private_deps)
  add_library(${name}_static STATIC ${sources})
  target_include_directories(${name}_static PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name}_static PUBLIC ${deps} PRIVATE ${private_deps})
  target_compile_options(${name}_static PRIVATE -fvisibility=hidden)
  add_library(${name} INTERFACE)
  target_link_libraries(${name} INTERFACE "$<IF:$<BOOL:$<TARGET_PROPERTY:ONDIX_LINKS_SHARED>>,${shared},${name}_static>")
  set_property(GLOBAL APPEND PROPERTY ONDIX_SHARED_PARTS_${shared} ${name})
  set_property(GLOBAL APPEND PROPERTY ONDIX_SHARED_USES_${shared} ${deps} ${private_deps})
endfunction()

# The shared library NAME, made of the libraries declared PART_OF it (defined before this
# call), whose sources it does not compile again. It is linked without what its parts use
# from the program's other libraries: those stay the program's own, one copy in the process,
# and the program that links the shared library exports them to it.
#
#   ondix_shared_library(NAME [DEPS target...])
# DEPS are shared libraries of the system that it needs itself (Qt's, for instance).
function(ondix_shared_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  get_property(parts GLOBAL PROPERTY ONDIX_SHARED_PARTS_${name})
  get_property(uses GLOBAL PROPERTY ONDIX_SHARED_USES_${name})
  list(REMOVE_DUPLICATES uses)
  list(REMOVE_ITEM uses ${parts})
  # CMake links no library without a source: an empty one, as everything comes from the parts.
  set(empty ${CMAKE_CURRENT_BINARY_DIR}/${name}_parts.cpp)
  file(CONFIGURE OUTPUT ${empty} CONTENT "// Generated: ${name} is linked from the objects of its parts.\n")
  add_library(${name} SHARED ${empty})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  set(archives)
  foreach(part IN LISTS parts)
    list(APPEND archives $<TARGET_FILE:${part}_static>)
    add_dependencies(${name} ${part}_static)
  endforeach()
  target_link_options(${name} PRIVATE -Wl,--whole-archive ${archives} -Wl,--no-whole-archive)
  set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS ${archives})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} INTERFACE ${uses})
  # The layer check holds its parts below the program.
  list(JOIN parts " " members)
  set_property(GLOBAL APPEND PROPERTY ONDIX_LAYER_MANIFEST "shared ${name} ${members}")
endfunction()

# Builds NAME_tests from tests/*.cpp when that folder exists; TIMEOUT is empty or
# "TIMEOUT;seconds" for ondix_discover_tests.
function(ondix_tests name timeout)
  set(dir ${CMAKE_CURRENT_SOURCE_DIR}/tests)
  if(NOT EXISTS ${dir})
    return()
  endif()
  file(GLOB test_sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT test_sources)
    return()
  endif()
  ondix_unity_sources(test_sources ${name}_tests ${test_sources})
  add_executable(${name}_tests ${test_sources})
  # Test programs are compiled often and run briefly; the pixel work they drive runs in the
  # libraries, which keep the build type's optimisation, so the tests' own code is compiled
  # without optimising (about half the CPU of -O1). Fixtures in anonymous namespaces are fine
  # in a unity source, which GCC would otherwise warn about.
  target_compile_options(${name}_tests PRIVATE
    "$<$<CONFIG:RelWithDebInfo,Release>:-O0;-g1>" -Wno-subobject-linkage)
  target_link_libraries(${name}_tests PRIVATE ${name} ${ARGN} GTest::gtest GTest::gmock GTest::gtest_main)
  ondix_discover_tests(${name}_tests ${timeout} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# Registers every test of a GoogleTest program with CTest, each with a time limit, so that a
# test that hangs fails within minutes. The limit is ONDIX_TEST_TIMEOUT seconds (several times
# what the slowest test needs on a loaded machine), multiplied for the sanitizer builds, which
# run several times slower; TIMEOUT gives a program whose tests need more its own limit.
#
#   ondix_discover_tests(TARGET [TIMEOUT seconds] [PROPERTIES name value...])
set(ONDIX_TEST_TIMEOUT 120 CACHE STRING "Seconds a test may run before CTest stops it")
function(ondix_discover_tests target)
  cmake_parse_arguments(ARG "" "TIMEOUT" "PROPERTIES" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT ${ONDIX_TEST_TIMEOUT})
  endif()
  if(LUMVEX_SANITIZE OR LUMVEX_TSAN OR LUMVEX_FUZZ_ENGINE)
    math(EXPR ARG_TIMEOUT "${ARG_TIMEOUT} * 5")
  endif()
  # Listing the tests starts the program; under the sanitizers on a busy machine that takes
  # longer than the default five seconds. A parametrised test is named by its own name alone:
  # the printed parameter, which CTest would otherwise add, holds raw bytes (addresses among
  # them) that change from run to run.
  gtest_discover_tests(${target}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 120
    NO_PRETTY_VALUES
    PROPERTIES TIMEOUT ${ARG_TIMEOUT} ${ARG_PROPERTIES})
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

# In the fuzzing build (LUMVEX_FUZZ_ENGINE, clang), marks the sources that only GCC compiles:
# pixel kernels that choose their versions by CPU level names (TargetClones.h) or are written
# with GCC's vector extensions. Each is compiled alone, with ONDIX_GCC_KERNEL defined, which
# fuzz/engine-compile.sh hands to GCC; every other source, in unity batches or not, gets the
# fuzzing instrumentation.
set(ONDIX_GCC_KERNEL_PATTERN "TargetClones\\.h|vector_size|EightSamples\\.h|BlendLevelMixes\\.h|StencilMultigrid\\.h")
function(ondix_mark_gcc_kernels)
  if(NOT LUMVEX_FUZZ_ENGINE)
    return()
  endif()
  foreach(source IN LISTS ARGN)
    file(STRINGS ${source} kernel REGEX "${ONDIX_GCC_KERNEL_PATTERN}" LIMIT_COUNT 1)
    if(kernel)
      set_property(SOURCE ${source} PROPERTY SKIP_UNITY_BUILD_INCLUSION ON)
      set_property(SOURCE ${source} APPEND PROPERTY COMPILE_DEFINITIONS ONDIX_GCC_KERNEL)
    endif()
  endforeach()
endfunction()

# With LUMVEX_UNITY on, replaces the sources in OUT_VAR by a few generated files that each
# include up to LUMVEX_UNITY_BATCH of them, so the headers they share are parsed once per
# batch. The generated files name the sources by their path from the repository root and are
# the same in every clone, so ccache shares their results between clones.
function(ondix_unity_sources out_var target)
  if(NOT LUMVEX_UNITY)
    set(${out_var} ${ARGN} PARENT_SCOPE)
    return()
  endif()
  set(generated)
  set(content "")
  set(count 0)
  set(batch 0)
  foreach(source IN LISTS ARGN)
    # A source whose headers cannot share a translation unit with others is compiled alone.
    get_source_file_property(alone ${source} SKIP_UNITY_BUILD_INCLUSION)
    if(alone)
      list(APPEND generated ${source})
      continue()
    endif()
    file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${source})
    string(APPEND content "#include \"${relative}\"\n")
    math(EXPR count "${count} + 1")
    if(count EQUAL LUMVEX_UNITY_BATCH)
      ondix_write_unity_file(generated ${target} ${batch} "${content}")
      set(content "")
      set(count 0)
      math(EXPR batch "${batch} + 1")
    endif()
  endforeach()
  if(count GREATER 0)
    ondix_write_unity_file(generated ${target} ${batch} "${content}")
  endif()
  set(${out_var} ${generated} PARENT_SCOPE)
endfunction()

# Writes one batch file (only when its text changed, so nothing rebuilds needlessly) and
# appends its path to LIST_VAR.
function(ondix_write_unity_file list_var target batch content)
  set(path ${CMAKE_CURRENT_BINARY_DIR}/unity/${target}_${batch}.cpp)
  file(CONFIGURE OUTPUT ${path} CONTENT "// Generated: one unity batch of ${target}.\n${content}" @ONLY)
  set(${list_var} ${${list_var}} ${path} PARENT_SCOPE)
endfunction()

# Writes the layer manifest (every library's layer, folder and dependencies, and the members
# of the interface targets they name) and registers the layer check with CTest, with the
# check's own test. Called once, after every library is defined.
function(ondix_check_layers)
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  get_property(lines GLOBAL PROPERTY ONDIX_LAYER_MANIFEST)
  get_property(names GLOBAL PROPERTY ONDIX_DEPENDENCY_NAMES)
  list(REMOVE_DUPLICATES names)
  foreach(dep IN LISTS names)
    if(TARGET ${dep})
      get_target_property(type ${dep} TYPE)
      get_target_property(members ${dep} INTERFACE_LINK_LIBRARIES)
      if(type STREQUAL "INTERFACE_LIBRARY" AND members)
        list(JOIN members " " members)
        list(APPEND lines "interface ${dep} ${members}")
      endif()
    endif()
  endforeach()
  list(JOIN ONDIX_LAYERS " " layers)
  list(PREPEND lines "root ${PROJECT_SOURCE_DIR}" "layers ${layers}")
  list(JOIN lines "\n" text)
  set(manifest ${PROJECT_BINARY_DIR}/ondix_layers.txt)
  file(WRITE ${manifest} "${text}\n")
  add_test(NAME layer_check
           COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/scripts/check_layers.py ${manifest})
  add_test(NAME layer_check_tests
           COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/scripts/tests/check_layers_test.py ${manifest})
  set_tests_properties(layer_check layer_check_tests PROPERTIES TIMEOUT ${ONDIX_TEST_TIMEOUT})
endfunction()

# Finds Qt's test library for widget tests. Qt defines each test's source and build folders
# as absolute paths (for QFINDTESTDATA, which the tests do not use); without them a test's
# compilation is the same in every clone, so ccache shares it.
macro(ondix_find_qt_test)
  find_package(Qt6 REQUIRED COMPONENTS Test)
  get_target_property(_ondix_qt_test_defs Qt6::Test INTERFACE_COMPILE_DEFINITIONS)
  list(FILTER _ondix_qt_test_defs EXCLUDE REGEX "^QT_TESTCASE_")
  set_target_properties(Qt6::Test PROPERTIES INTERFACE_COMPILE_DEFINITIONS "${_ondix_qt_test_defs}")
endmacro()
