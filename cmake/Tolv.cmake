# Shared helpers for the per-folder CMakeLists.txt files.
#
#   tolv_library(<name> [DEPS <targets...>])
#       A static library of every .cpp below the calling folder (an INTERFACE library when there
#       are none). Includes are rooted at the repository: #include "engine/core/Clock.h".
#   tolv_test(<name> [DEPS <targets...>])
#       A GoogleTest executable of every .cpp below the calling folder, registered with CTest.
#   tolv_bench(<name> [DEPS <targets...>])
#       A Google Benchmark executable of every .cpp below the calling folder.
#   tolv_fuzzer(<name> SOURCE <file> [DEPS <targets...>])
#       A libFuzzer harness (fuzz build only) from one source file.

# Build-time tools (sprite atlases, sounds) write the resources they make below this folder, by
# resource path ("SpriteAtlases/Currencies.png"); Engine::Resources searches it after resources/.
# A tool's custom target joins tolv_generated_resources, which everything that runs the game
# (tests, benchmarks, the executable) may depend on.
set(TOLV_GENERATED_RESOURCES_DIR "${CMAKE_BINARY_DIR}/generated/resources")
if(NOT TARGET tolv_generated_resources)
  add_custom_target(tolv_generated_resources ALL)
endif()

set(TOLV_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast
    -Woverloaded-virtual -Wformat=2 -Wimplicit-fallthrough)
# GCC 12's optimiser reports overlapping copies inside the standard library's own string code
# (a known false positive), so the check stays on only where it is reliable.
if(CMAKE_BUILD_TYPE STREQUAL "Release")
  list(APPEND TOLV_WARNINGS -Wno-restrict)
endif()

function(tolv_apply_flags target scope)
  target_compile_options(${target} ${scope} ${TOLV_WARNINGS})
  if(TOLV_WERROR)
    target_compile_options(${target} ${scope} -Werror)
  endif()
endfunction()

# Debug sections are stored compressed, in the objects and in what links them: the test programs
# each carry the libraries' debug information, and uncompressed the builds take several times
# the disk.
add_compile_options(-gz)
add_link_options(-gz)
# Position-independent programs need a relocation for every pointer in their data; under the
# sanitizers (whose check sites each hold pointers) that table is a third of a test program.
# Packed, it takes a few kilobytes.
include(CheckLinkerFlag)
check_linker_flag(CXX "LINKER:-z,pack-relative-relocs" TOLV_HAS_PACKED_RELOCS)
if(TOLV_HAS_PACKED_RELOCS)
  add_link_options(LINKER:-z,pack-relative-relocs)
endif()

if(TOLV_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# The fuzz build (clang): every object carries the fuzzer's coverage instrumentation and the
# address and undefined-behaviour checks, float-to-integer overflow included (GCC has no such
# check); any finding aborts, so the fuzzer keeps the input that caused it.
set(TOLV_FUZZ_SANITIZERS address,undefined,float-cast-overflow)
if(TOLV_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "TOLV_FUZZ needs clang (the fuzz preset names clang-16)")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,${TOLV_FUZZ_SANITIZERS} -fno-omit-frame-pointer
                      -fno-sanitize-recover=all)
  add_link_options(-fsanitize=${TOLV_FUZZ_SANITIZERS})
endif()

function(tolv_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}")
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    tolv_apply_flags(${name} PRIVATE)
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${CMAKE_SOURCE_DIR}")
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

function(tolv_test name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}")
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gmock GTest::gtest_main)
  tolv_apply_flags(${name} PRIVATE)
  # Tests find their fixtures relative to the repository, whatever the working folder.
  target_compile_definitions(${name} PRIVATE TOLV_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  include(GoogleTest)
  gtest_discover_tests(${name} WORKING_DIRECTORY "${CMAKE_SOURCE_DIR}" DISCOVERY_TIMEOUT 60)
endfunction()

function(tolv_bench name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  find_package(benchmark REQUIRED)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}")
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
  tolv_apply_flags(${name} PRIVATE)
endfunction()

function(tolv_fuzzer name)
  cmake_parse_arguments(ARG "" "SOURCE" "DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCE})
  target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}")
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  tolv_apply_flags(${name} PRIVATE)
  target_compile_definitions(${name} PRIVATE TOLV_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
endfunction()
