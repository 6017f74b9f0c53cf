# Shared build helpers: warnings, libraries from a source folder, tests,
# benchmarks, and files carried inside the program as bytes.

function(kestrova_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  # GCC 12 at -O3 reports overlapping copies inside libstdc++'s own string
  # joins (a literal plus a temporary string) that cannot overlap; every
  # release build met new ones as texts were written that way.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
  if(KESTROVA_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# kestrova_engine_left_out(OUT): a regex matching the paths of the engine's
# areas that KESTROVA_ENGINE_AREAS leaves out ("" when it builds them all), for
# the engine's sources and its tests alike.
function(kestrova_engine_left_out out)
  set(left "")
  if(KESTROVA_ENGINE_AREAS)
    file(GLOB areas LIST_DIRECTORIES true RELATIVE ${CMAKE_SOURCE_DIR}/src/engine ${CMAKE_SOURCE_DIR}/src/engine/*)
    foreach(area ${areas})
      if(IS_DIRECTORY ${CMAKE_SOURCE_DIR}/src/engine/${area} AND NOT area IN_LIST KESTROVA_ENGINE_AREAS)
        list(APPEND left ${area})
      endif()
    endforeach()
  endif()
  if(left)
    list(JOIN left "|" left)
    set(${out} "/engine/(${left})/" PARENT_SCOPE)
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()

# Libraries a sanitizer build compiles without its instrumentation. The
# ThreadSanitizer build leaves out the core: its simulation runs on whichever
# one thread calls it and takes no lock of its own; the servers' threads share
# a match only under their own locks, in code that is instrumented, and the
# core is the largest library that build would otherwise compile.
set(KESTROVA_UNINSTRUMENTED "" CACHE STRING "Libraries compiled without the sanitizer of the build (a list)")

# kestrova_library(NAME kestrova_core DIR core [EXCLUDE regex] [DEPS ...] [PRIVATE_DEPS ...] [PCH header ...])
# Every .cpp under src/DIR belongs to the library, so a new module is a new file
# and nothing else. PCH names the library's own most read headers, as an
# include names them, for KESTROVA_PCH (below).
function(kestrova_library)
  cmake_parse_arguments(K "" "NAME;DIR;EXCLUDE" "DEPS;PRIVATE_DEPS;PCH" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_SOURCE_DIR}/src/${K_DIR}/*.cpp ${CMAKE_SOURCE_DIR}/src/${K_DIR}/*.S)
  if(K_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${K_EXCLUDE}")
  endif()
  add_library(${K_NAME} STATIC ${sources})
  target_include_directories(${K_NAME} PUBLIC ${CMAKE_SOURCE_DIR}/src ${CMAKE_BINARY_DIR}/generated)
  target_link_libraries(${K_NAME} PUBLIC ${K_DEPS} PRIVATE ${K_PRIVATE_DEPS})
  target_compile_options(${K_NAME} PRIVATE -ffp-contract=off)
  if(K_NAME IN_LIST KESTROVA_UNINSTRUMENTED)
    target_compile_options(${K_NAME} PRIVATE -fno-sanitize=all)
  endif()
  kestrova_warnings(${K_NAME})
  kestrova_unity(${K_NAME})
  if(KESTROVA_PCH AND K_PCH)
    set(headers ${KESTROVA_LIBRARY_PCH})
    foreach(header ${K_PCH})
      list(APPEND headers "\"${header}\"")
    endforeach()
    target_precompile_headers(${K_NAME} PRIVATE ${headers})
  endif()
endfunction()

# Test files drive code that the libraries compile with full optimisation;
# their own code is set-up and comparisons, which -Og compiles about a quarter
# faster than -O2. Only the optimised dev build is changed; a preset may name
# the test files' level itself (CI's sanitizer build: -O0, which clang
# compiles in about 40 % of the time -O1 takes under the sanitizers, while the
# libraries the tests drive keep -O1).
set(KESTROVA_TEST_OPTIMISATION "" CACHE STRING "Optimisation level of the test files (empty: the build type's)")
function(kestrova_test_optimisation target)
  if(KESTROVA_TEST_OPTIMISATION)
    target_compile_options(${target} PRIVATE ${KESTROVA_TEST_OPTIMISATION})
  elseif(CMAKE_BUILD_TYPE STREQUAL "RelWithDebInfo" AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Og)
  endif()
endfunction()

# With KESTROVA_UNITY on (the test preset, which ./test.sh, ./run.sh and CI
# build, and CI's sanitizer trees), a library's, test's or benchmark's files
# are compiled in batches of up to sixteen from one folder: the headers they
# share (GoogleTest, the match records, the engine's storages) are read and
# their templates instantiated once a batch, which takes about two thirds off
# a test folder's compile time; a batch of sixteen takes about a fifth less
# than the two batches of eight it replaces. Batches keep to a folder, so a
# new file reshuffles only its own folder's batches. Every tree batches alike,
# so a clash of two files' internal names shows in an engineer's tree before
# CI meets it: the size is not a setting. A file with options of its own
# (COMPILE_OPTIONS) is compiled alone. The dev preset keeps one file per unit,
# which finds a missing include.
option(KESTROVA_UNITY "Compile the libraries, tests and benchmarks in unity batches" OFF)
set(KESTROVA_UNITY_BATCH 16)
function(kestrova_unity target)
  if(NOT KESTROVA_UNITY)
    return()
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
  # A batch names its files by absolute path, which every assertion's
  # __FILE__ would carry; with the checkout's root mapped away a batch
  # compiles the same in every checkout and the compiler cache serves it.
  target_compile_options(${target} PRIVATE -fmacro-prefix-map=${CMAKE_SOURCE_DIR}/=)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # A type a batch's file defines may hold another file's internal type.
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
  get_target_property(sources ${target} SOURCES)
  list(SORT sources)
  set(folders "")
  foreach(source IN LISTS sources)
    if(NOT source MATCHES "\\.cpp$")
      continue()
    endif()
    get_source_file_property(skip ${source} SKIP_UNITY_BUILD_INCLUSION)
    if(skip)
      continue()
    endif()
    # A target may name its files relative to its own folder.
    get_filename_component(folder ${source} ABSOLUTE)
    get_filename_component(folder ${folder} DIRECTORY)
    file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${folder})
    string(MAKE_C_IDENTIFIER "${folder}" key)
    if(NOT DEFINED count_${key})
      set(count_${key} 0)
    endif()
    math(EXPR batch "${count_${key}} / ${KESTROVA_UNITY_BATCH}")
    math(EXPR count_${key} "${count_${key}} + 1")
    set_source_files_properties(${source} PROPERTIES UNITY_GROUP "${key}_${batch}")
  endforeach()
endfunction()

# kestrova_apart(TARGET kestrova_engine NAME kestrova_engine_boost SOURCES file ... [OPTIONS option ...])
# Compiles SOURCES of TARGET in an object library of their own, with TARGET's
# include folders, definitions and options plus OPTIONS, and puts the objects
# back into TARGET. A file with options of its own is compiled alone; files
# that need options the rest of the target does not (the Boost files' -O1)
# share them as their library's instead, and are then batched together.
function(kestrova_apart)
  cmake_parse_arguments(K "" "TARGET;NAME" "SOURCES;OPTIONS" ${ARGN})
  get_target_property(sources ${K_TARGET} SOURCES)
  list(REMOVE_ITEM sources ${K_SOURCES})
  set_property(TARGET ${K_TARGET} PROPERTY SOURCES ${sources})
  add_library(${K_NAME} OBJECT ${K_SOURCES})
  target_include_directories(${K_NAME} PRIVATE $<TARGET_PROPERTY:${K_TARGET},INCLUDE_DIRECTORIES>)
  target_compile_definitions(${K_NAME} PRIVATE $<TARGET_PROPERTY:${K_TARGET},COMPILE_DEFINITIONS>)
  target_compile_options(${K_NAME} PRIVATE $<TARGET_PROPERTY:${K_TARGET},COMPILE_OPTIONS> ${K_OPTIONS})
  kestrova_unity(${K_NAME})
  target_sources(${K_TARGET} PRIVATE $<TARGET_OBJECTS:${K_NAME}>)
endfunction()

# The fuzz targets' coverage instrumentation (-fsanitize=fuzzer-no-link, in
# the sanitizer build that also builds them) guides them only through the
# libraries they link. Tests and our servers are never fuzzed: compiled
# without it, with the sanitizers as before, the test batches of that build
# take a fifth to a third less time.
function(kestrova_not_fuzzed target)
  if(CMAKE_CXX_FLAGS MATCHES "fuzzer-no-link")
    target_compile_options(${target} PRIVATE -fno-sanitize=fuzzer-no-link)
  endif()
endfunction()

# What every test program links, compiled once for all of them: the
# checkout's paths, in this one file so that no other test file's command
# line carries them (tests/support/test_paths.hpp); the guard that fails a
# test changing the environment while another thread runs
# (tests/support/env_guard.cpp); and the address that keeps any library from
# autolaunching a session bus (tests/support/no_session_bus.cpp).
function(kestrova_test_support)
  if(TARGET kestrova_test_support)
    return()
  endif()
  set(paths ${CMAKE_BINARY_DIR}/generated/test_paths.cpp)
  file(CONFIGURE OUTPUT ${paths} CONTENT
"#include \"support/test_paths.hpp\"

namespace kestrova::testing {
const char* tests_dir() { return \"${CMAKE_SOURCE_DIR}/tests\"; }
const char* programs_dir() { return \"${CMAKE_RUNTIME_OUTPUT_DIRECTORY}\"; }
}  // namespace kestrova::testing
")
  add_library(kestrova_test_support OBJECT ${paths} ${CMAKE_SOURCE_DIR}/tests/support/env_guard.cpp
              ${CMAKE_SOURCE_DIR}/tests/support/no_session_bus.cpp)
  target_include_directories(kestrova_test_support PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(kestrova_test_support PRIVATE GTest::gtest)
  kestrova_test_optimisation(kestrova_test_support)
  kestrova_not_fuzzed(kestrova_test_support)
  kestrova_warnings(kestrova_test_support)
  # The helpers many test files share (scratch folders, switches), compiled
  # once instead of in every batch that uses them; an archive, so a program
  # takes only the ones it calls (the switches need the engine's os area).
  add_library(kestrova_test_helpers STATIC ${CMAKE_SOURCE_DIR}/tests/support/scratch_dir.cpp
              ${CMAKE_SOURCE_DIR}/tests/support/scoped_switches.cpp)
  target_include_directories(kestrova_test_helpers PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
  kestrova_test_optimisation(kestrova_test_helpers)
  kestrova_not_fuzzed(kestrova_test_helpers)
  kestrova_warnings(kestrova_test_helpers)
endfunction()

# KESTROVA_PCH (CI's cold sanitizer build, .ci/run): every test program's
# files start from one precompiled header of GoogleTest, the standard
# library and the project headers its files read most (PCH of
# kestrova_tests), rather than each batch reading them again; so do the
# batches of a library that names its most read headers (PCH of
# kestrova_library: the core's batches take about a tenth less under the
# sanitizers with one). Clang then also instantiates the headers' own
# templates once. A precompiled header carries
# its build tree's paths, so the compiler cache cannot serve these compiles
# to another checkout: engineers' trees, served warm by the cache, keep it
# off, and GCC (the test and ci trees) gains too little from it to matter.
option(KESTROVA_PCH "Precompile the headers the test programs' and libraries' files read most" OFF)
set(KESTROVA_LIBRARY_PCH <algorithm> <array> <cstdint> <cstdlib> <optional> <span> <string> <string_view> <vector>
    <fmt/core.h>)
set(KESTROVA_TEST_PCH <gtest/gtest.h> <gmock/gmock.h> <algorithm> <array> <chrono> <cstdint> <cstdlib> <filesystem>
    <fstream> <functional> <map> <memory> <optional> <set> <sstream> <string> <string_view> <thread> <variant> <vector>)

# kestrova_tests(NAME kestrova_core_tests DIR core DEPS kestrova_core [EXCLUDE regex] [DISCOVERY_TIMEOUT s]
#                [PCH header ...])
# One test executable per library; CTest sees each GoogleTest case. PCH names
# the headers of ours or of a library that most of its files include, as an
# include names them, for KESTROVA_PCH.
function(kestrova_tests)
  cmake_parse_arguments(K "" "NAME;DIR;EXCLUDE;DISCOVERY_TIMEOUT;FILTER" "DEPS;PROPERTIES;PCH" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${K_DIR}/*.cpp)
  if(K_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${K_EXCLUDE}")
  endif()
  add_executable(${K_NAME} ${sources})
  kestrova_test_optimisation(${K_NAME})
  kestrova_not_fuzzed(${K_NAME})
  kestrova_unity(${K_NAME})
  if(KESTROVA_PCH)
    set(headers ${KESTROVA_TEST_PCH})
    foreach(header ${K_PCH})
      list(APPEND headers "\"${header}\"")
    endforeach()
    target_precompile_headers(${K_NAME} PRIVATE ${headers})
  endif()
  target_include_directories(${K_NAME} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
  # The helpers first: what they call (the engine's os area) comes from the
  # libraries after them on the link line.
  target_link_libraries(${K_NAME} PRIVATE kestrova_test_helpers ${K_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  kestrova_test_support()
  # The objects themselves, not an archive: nothing calls the bus switch.
  target_link_libraries(${K_NAME} PRIVATE kestrova_test_support)
  target_link_options(${K_NAME} PRIVATE "LINKER:--wrap=setenv,--wrap=unsetenv,--wrap=putenv,--wrap=clearenv")
  kestrova_warnings(${K_NAME})
  if(NOT K_DISCOVERY_TIMEOUT)
    set(K_DISCOVERY_TIMEOUT 30)
  endif()
  # FILTER (a GoogleTest filter) leaves tests to a discovery of their own,
  # which gives them a label beside the folder's.
  set(filter)
  if(K_FILTER)
    set(filter TEST_FILTER ${K_FILTER})
  endif()
  gtest_discover_tests(${K_NAME} TEST_PREFIX "${K_DIR}." ${filter} DISCOVERY_MODE PRE_TEST
                       DISCOVERY_TIMEOUT ${K_DISCOVERY_TIMEOUT} PROPERTIES LABELS ${K_DIR} ${K_PROPERTIES})
endfunction()

# kestrova_bench(NAME kestrova_core_bench DIR core DEPS kestrova_core)
function(kestrova_bench)
  cmake_parse_arguments(K "" "NAME;DIR" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/${K_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${K_NAME} ${sources})
  target_include_directories(${K_NAME} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/bench)
  target_link_libraries(${K_NAME} PRIVATE ${K_DEPS} benchmark::benchmark benchmark::benchmark_main)
  kestrova_warnings(${K_NAME})
  kestrova_unity(${K_NAME})
endfunction()

# kestrova_embed(TARGET tgt NAME symbol FILE path)
# Carries FILE inside TARGET. Include "embedded/<symbol>.hpp" and call
# kestrova::embedded::<symbol>() for its bytes. The bytes are pulled in by the
# assembler, so large assets cost no compile time.
function(kestrova_embed)
  cmake_parse_arguments(K "" "TARGET;NAME;FILE" "" ${ARGN})
  if(NOT IS_ABSOLUTE "${K_FILE}")
    set(K_FILE ${CMAKE_CURRENT_SOURCE_DIR}/${K_FILE})
  endif()
  set(dir ${CMAKE_BINARY_DIR}/generated/embedded)
  file(MAKE_DIRECTORY ${dir})
  set(sym kestrova_embed_${K_NAME})
  file(CONFIGURE OUTPUT ${dir}/${K_NAME}.S CONTENT
"    .section .rodata.${sym},\"a\"
    .balign 16
    .global ${sym}_begin
    .global ${sym}_end
${sym}_begin:
    .incbin \"${K_FILE}\"
${sym}_end:
    .byte 0
    .section .note.GNU-stack,\"\",@progbits
")
  file(CONFIGURE OUTPUT ${dir}/${K_NAME}.hpp CONTENT
"#pragma once
#include <cstdint>
#include <span>

extern \"C\" const std::uint8_t ${sym}_begin[];
extern \"C\" const std::uint8_t ${sym}_end[];

namespace kestrova::embedded {
inline std::span<const std::uint8_t> ${K_NAME}() {
    return {${sym}_begin, static_cast<std::size_t>(${sym}_end - ${sym}_begin)};
}
}  // namespace kestrova::embedded
")
  set_source_files_properties(${dir}/${K_NAME}.S PROPERTIES OBJECT_DEPENDS ${K_FILE})
  target_sources(${K_TARGET} PRIVATE ${dir}/${K_NAME}.S)
  target_include_directories(${K_TARGET} PUBLIC ${CMAKE_BINARY_DIR}/generated)
endfunction()

# kestrova_embed_tree(TARGET tgt NAME symbol DIR path)
# Carries every ".toml" file under DIR inside TARGET as one table of
# {name, text} rows in byte order of the names (paths relative to DIR, "/"
# between the parts). Include "embedded/<symbol>.hpp" and call
# kestrova::embedded::<symbol>(). The texts are pulled in by the assembler and
# viewed where they lie.
function(kestrova_embed_tree)
  cmake_parse_arguments(K "" "TARGET;NAME;DIR" "" ${ARGN})
  if(NOT IS_ABSOLUTE "${K_DIR}")
    set(K_DIR ${CMAKE_CURRENT_SOURCE_DIR}/${K_DIR})
  endif()
  file(GLOB_RECURSE found CONFIGURE_DEPENDS RELATIVE ${K_DIR} ${K_DIR}/*)
  set(names "")
  foreach(f ${found})
    get_filename_component(leaf ${f} NAME)
    if(leaf MATCHES "^.+\\.toml$")
      list(APPEND names ${f})
    endif()
  endforeach()
  list(SORT names)
  set(dir ${CMAKE_BINARY_DIR}/generated/embedded)
  file(MAKE_DIRECTORY ${dir})
  set(sym kestrova_tree_${K_NAME})
  set(asm "    .section .rodata.${sym},\"a\"\n")
  set(decls "")
  set(rows "")
  set(deps "")
  set(i 0)
  foreach(f ${names})
    string(APPEND asm "    .global ${sym}_${i}_begin\n    .global ${sym}_${i}_end\n${sym}_${i}_begin:\n    .incbin \"${K_DIR}/${f}\"\n${sym}_${i}_end:\n")
    string(APPEND decls "extern \"C\" const char ${sym}_${i}_begin[];\nextern \"C\" const char ${sym}_${i}_end[];\n")
    string(REPLACE "\\" "\\\\" quoted "${f}")
    string(REPLACE "\"" "\\\"" quoted "${quoted}")
    string(APPEND rows "        {\"${quoted}\", {${sym}_${i}_begin, static_cast<std::size_t>(${sym}_${i}_end - ${sym}_${i}_begin)}},\n")
    list(APPEND deps ${K_DIR}/${f})
    math(EXPR i "${i} + 1")
  endforeach()
  string(APPEND asm "    .byte 0\n    .section .note.GNU-stack,\"\",@progbits\n")
  file(CONFIGURE OUTPUT ${dir}/${K_NAME}.S CONTENT "${asm}")
  file(CONFIGURE OUTPUT ${dir}/${K_NAME}.hpp CONTENT
"#pragma once
#include <span>

#include \"base/embedded_tree.hpp\"

namespace kestrova::embedded {
std::span<const TreeFile> ${K_NAME}();
}  // namespace kestrova::embedded
")
  if(i EQUAL 0)
    set(table "    return {};\n")
  else()
    set(table "    static const TreeFile files[] = {\n${rows}    };\n    return files;\n")
  endif()
  file(CONFIGURE OUTPUT ${dir}/${K_NAME}.cpp CONTENT
"#include \"embedded/${K_NAME}.hpp\"

#include <cstddef>

${decls}
namespace kestrova::embedded {
std::span<const TreeFile> ${K_NAME}() {
${table}}
}  // namespace kestrova::embedded
")
  if(deps)
    set_source_files_properties(${dir}/${K_NAME}.S PROPERTIES OBJECT_DEPENDS "${deps}")
  endif()
  target_sources(${K_TARGET} PRIVATE ${dir}/${K_NAME}.S ${dir}/${K_NAME}.cpp)
  target_include_directories(${K_TARGET} PUBLIC ${CMAKE_BINARY_DIR}/generated)
endfunction()
