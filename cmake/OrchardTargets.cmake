# Warning flags are set per target so that imported targets and generated code
# are not held to them.
function(orchard_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion
    -Wno-sign-conversion $<$<BOOL:${ORCHARD_WERROR}>:-Werror>
    # Sanitizer instrumentation makes GCC report uninitialised values inside the
    # standard library (std::regex, std::function) that are not there.
    $<$<BOOL:${ORCHARD_SANITIZE}>:-Wno-maybe-uninitialized>
    # GCC 12 at -O3 reports overlapping copies inside std::string concatenation
    # that cannot happen.
    $<$<AND:$<CXX_COMPILER_ID:GNU>,$<VERSION_LESS:$<CXX_COMPILER_VERSION>,13>>:-Wno-restrict>)
endfunction()

# A test binary for one area: links GoogleTest and registers every test with CTest.
# RUN_UNDER names a command that wraps every run of the binary (for example a
# virtual display); such tests also share one RESOURCE_LOCK named after it.
# THREADS marks a binary whose code runs threads: its tests get the label
# "threads", the target `thread_tests` builds every such binary and
# thread-tests.txt in the build folder lists their files: the ThreadSanitizer
# pass of scripts/test builds that target, checks the list and runs the label.
function(orchard_test name)
  cmake_parse_arguments(ARG "THREADS" "" "SOURCES;LIBS;RUN_UNDER" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  orchard_test_code(${name})
  # Test cases are glue around the code under test, which keeps the build's
  # optimisation: without any they build in about 60 % of the time at -O1.
  # (Helper libraries keep it: some of them run in every frame of a scenario.)
  target_compile_options(${name} PRIVATE -O0)
  orchard_test_precompiled_headers(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest_main GTest::gmock)
  set(lock "")
  if(ARG_RUN_UNDER)
    set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR "${ARG_RUN_UNDER}")
    list(GET ARG_RUN_UNDER 0 runner)
    set(lock RESOURCE_LOCK ${runner})
  endif()
  set(labels "")
  if(ARG_THREADS)
    set(labels LABELS threads)
    if(NOT TARGET thread_tests)
      add_custom_target(thread_tests)
    endif()
    add_dependencies(thread_tests ${name})
    set_property(GLOBAL APPEND PROPERTY ORCHARD_THREAD_TEST_FILES "$<TARGET_FILE:${name}>")
  endif()
  # The binary lists its tests when CTest runs, not as a build step: the build
  # runs no test program, and a list is made again only for a binary built anew.
  gtest_discover_tests(${name} WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "ORCHARD_SOURCE_DIR=${PROJECT_SOURCE_DIR}" ${lock} ${labels} DISCOVERY_TIMEOUT 60)
endfunction()

# What every target of test code has: test binaries and libraries of test helpers.
function(orchard_test_code target)
  orchard_warnings(${target})
  target_link_libraries(${target} PRIVATE GTest::gtest)
endfunction()

# In a batched build, the test binaries reuse one precompiled header of
# GoogleTest and the standard headers the tests include most, made once with
# their flags (a batch of test files would parse them again each time). The
# unbatched build goes without it, so that it still catches a test file that
# leaves out an include.
function(orchard_test_precompiled_headers target)
  if(NOT ORCHARD_BATCHED_SOURCES)
    return()
  endif()
  if(NOT TARGET orchard_test_headers)
    set(source ${PROJECT_BINARY_DIR}/orchard_test_headers.cpp)
    file(CONFIGURE OUTPUT ${source} CONTENT "// The source the tests' precompiled header is made with.\n")
    add_library(orchard_test_headers OBJECT ${source})
    orchard_compile_sources_apart(orchard_test_headers)
    orchard_test_code(orchard_test_headers)
    target_link_libraries(orchard_test_headers PRIVATE GTest::gmock)
    target_compile_options(orchard_test_headers PRIVATE -O0)
    target_precompile_headers(orchard_test_headers PRIVATE
      <gtest/gtest.h> <gmock/gmock.h>
      <algorithm> <array> <chrono> <cstdint> <cstdlib> <filesystem> <functional> <map> <memory> <optional>
      <set> <sstream> <stdexcept> <string> <string_view> <thread> <vector>)
  endif()
  target_precompile_headers(${target} REUSE_FROM orchard_test_headers)
endfunction()

if(ORCHARD_SANITIZE AND ORCHARD_TSAN)
  message(FATAL_ERROR "ORCHARD_SANITIZE and ORCHARD_TSAN cannot go together; use two build folders")
endif()
if(ORCHARD_TSAN)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

if(ORCHARD_SANITIZE)
  # Sanitizers must cover every object linked together, so they are global.
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=address,undefined)
endif()

if(ORCHARD_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "ORCHARD_FUZZ needs clang (libFuzzer): configure with -DCMAKE_CXX_COMPILER=clang++")
  endif()
  # Coverage feedback and the sanitizers must cover every object the targets link.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=address,undefined)
endif()

# Batched compilation: with ORCHARD_BATCHED_SOURCES, every target compiles its
# sources eight to a translation unit, which about halves a full build. The
# names CMake gives this feature appear only here.
if(ORCHARD_BATCHED_SOURCES)
  set(CMAKE_UNITY_BUILD ON)
  set(CMAKE_UNITY_BUILD_BATCH_SIZE 8)
endif()

# Compiles every source of `target` on its own even in a batched build, for
# targets whose files keep file-local helpers of the same names.
function(orchard_compile_sources_apart target)
  set_target_properties(${target} PROPERTIES UNITY_BUILD OFF)
endfunction()

# Keeps the named sources of this folder out of the batches, for files whose
# file-local types would clash with a neighbour's.
function(orchard_compile_source_alone)
  set_source_files_properties(${ARGN} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()

# Exposes src/<folder> to `target` and to what links it, as "<folder>/...", and no
# other folder of src/: a library's include path then holds only its own layer and
# the layers it links, so the compiler itself refuses an include that goes up.
function(orchard_layer_headers target folder)
  set(root ${PROJECT_BINARY_DIR}/layer-headers/${target})
  get_filename_component(parent ${root}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${folder} ${root}/${folder} SYMBOLIC)
  target_include_directories(${target} PUBLIC ${root})
endfunction()
