# Shorter builds, same programs: a compiler cache and a faster linker when the machine has
# them, and precompiled third-party headers. Each can be switched off to compare.
option(PQ_CCACHE "Compile through ccache when it is installed" ON)
option(PQ_MOLD "Link with mold when it is installed" ON)
option(PQ_PCH "Precompile the heavy third-party headers" ON)
option(PQ_LINE_TABLES "Keep only line tables as debug information (enough for the sanitizers' reports)" OFF)
option(PQ_UNITY "Compile each target's files a batch at a time (a unity build)" OFF)

# Line tables name the file, line and function of every frame a sanitizer or a crash
# prints, at about three quarters of the compile time of full debug information. The
# test command asks for it; a developer's own build keeps full -g for the debugger.
if(PQ_LINE_TABLES)
  foreach(lang C CXX)
    foreach(config DEBUG RELWITHDEBINFO)
      string(REGEX REPLACE "(^| )-g( |$)" "\\1-g1\\2" CMAKE_${lang}_FLAGS_${config} "${CMAKE_${lang}_FLAGS_${config}}")
    endforeach()
  endforeach()
endif()

include(${CMAKE_CURRENT_LIST_DIR}/Targets.cmake)

# ccache: only when nobody chose a launcher already. A precompiled header is cached only
# with this sloppiness (its defines and the time macros are ccache's to ignore); the
# cache's folder and base are the caller's (scripts/test.sh sets them).
find_program(PQ_CCACHE_PROGRAM ccache)
if(PQ_CCACHE AND PQ_CCACHE_PROGRAM AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  set(pq_launcher ${CMAKE_COMMAND} -E env
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
      ${PQ_CCACHE_PROGRAM})
  set(CMAKE_C_COMPILER_LAUNCHER ${pq_launcher})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${pq_launcher})
endif()

# mold links the sanitizer builds' large test programs in a fraction of ld's time.
find_program(PQ_MOLD_PROGRAM mold)
if(PQ_MOLD AND PQ_MOLD_PROGRAM)
  include(CheckLinkerFlag)
  check_linker_flag(CXX -fuse-ld=mold PQ_LINKER_TAKES_MOLD)
  if(PQ_LINKER_TAKES_MOLD)
    # Without --no-fork mold returns while a child of it still holds the program open,
    # and the test discovery that runs it next fails with "Text file busy".
    add_link_options(-fuse-ld=mold LINKER:--no-fork)
  endif()
endif()

# The precompiled headers: one for the programs and libraries, one for the tests (with
# GoogleTest), each built once per build folder, so with the folder's sanitizer flags,
# and reused by every target of that kind. The server, the one user of asio, makes its own.
set(PQ_PCH_HEADERS
  <algorithm> <array> <chrono> <cstdint> <filesystem> <functional> <map> <memory>
  <optional> <set> <span> <sstream> <string> <string_view> <unordered_map> <utility>
  <variant> <vector>
  <nlohmann/json.hpp>)

# Clang stamps a precompiled header with the time it was made, so each fresh build folder
# would make a new one and miss the cache for every file that uses it.
set(PQ_PCH_NO_TIMESTAMP "$<$<CXX_COMPILER_ID:Clang>:SHELL:-Xclang -fno-pch-timestamp>")

if(PQ_PCH)
  add_library(pq_pch STATIC ${CMAKE_CURRENT_LIST_DIR}/precompiled.cpp)
  target_link_libraries(pq_pch PRIVATE pq_options nlohmann_json::nlohmann_json)
  target_compile_options(pq_pch PRIVATE -pthread ${PQ_PCH_NO_TIMESTAMP})
  target_precompile_headers(pq_pch PRIVATE ${PQ_PCH_HEADERS})
  if(PQ_BUILD_TESTS)
    add_library(pq_test_pch STATIC ${CMAKE_CURRENT_LIST_DIR}/precompiled.cpp)
    target_link_libraries(pq_test_pch PRIVATE pq_options nlohmann_json::nlohmann_json GTest::gtest GTest::gmock)
    target_compile_options(pq_test_pch PRIVATE -pthread ${PQ_PCH_NO_TIMESTAMP})
    target_precompile_headers(pq_test_pch PRIVATE ${PQ_PCH_HEADERS} <gtest/gtest.h> <gmock/gmock.h>)
  endif()
endif()

# Called once every target exists: hands each compiled target of ours its precompiled
# header. Targets with their own (the server) keep it.
function(pq_use_precompiled_headers)
  if(NOT PQ_PCH)
    return()
  endif()
  pq_targets_below(${CMAKE_SOURCE_DIR} targets)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|EXECUTABLE)$" OR target MATCHES "^pq_(test_)?pch$")
      continue()
    endif()
    get_target_property(own ${target} PRECOMPILE_HEADERS)
    get_target_property(reused ${target} PRECOMPILE_HEADERS_REUSE_FROM)
    if(own OR reused)
      continue()
    endif()
    get_target_property(links ${target} LINK_LIBRARIES)
    if(NOT links)
      set(links "")
    endif()
    # A precompiled header serves only compiles with its own defines: -pthread, which
    # most targets get from the GLib-based libraries (it defines _REENTRANT), goes to all.
    target_compile_options(${target} PRIVATE -pthread)
    if(TARGET pq_test_pch AND ("GTest::gtest" IN_LIST links OR "GTest::gmock" IN_LIST links))
      target_precompile_headers(${target} REUSE_FROM pq_test_pch)
    else()
      target_precompile_headers(${target} REUSE_FROM pq_pch)
    endif()
  endforeach()
endfunction()

# A unity build compiles a target's files eight to a translation unit, so the headers and
# the sanitizers' start-up work are paid once per batch: the builds take about a third of
# the time. The test command asks for it; a developer's own build keeps one file per unit,
# so editing a file recompiles only that file, and both ways are built all the time.
#
# Files of one batch see each other's declarations, which must not change what any of
# them means:
# - two definitions of one name in one namespace are a compile error, so a clash is found;
# - a function private to a file whose name another file calls could be reached by that
#   call; the unity test refuses it (tests/layering/unity_test.cpp), reading the list of
#   every target's batched files written here, whether or not this build batches them;
# - a file that opens another namespace to itself (`using namespace notice;`) would lend it
#   to the files after it, so it is compiled alone.
set(PQ_UNITY_SOURCES "${CMAKE_BINARY_DIR}/unity_sources.txt")

function(pq_use_unity_builds)
  pq_targets_below(${CMAKE_SOURCE_DIR} targets)
  set(lines "")
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    get_target_property(imported ${target} IMPORTED)
    if(imported OR NOT type MATCHES "^(STATIC_LIBRARY|EXECUTABLE)$" OR target MATCHES "^pq_(test_)?pch$")
      continue()
    endif()
    if(PQ_UNITY)
      set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
    endif()
    get_target_property(sources ${target} SOURCES)
    get_target_property(folder ${target} SOURCE_DIR)
    foreach(source IN LISTS sources)
      if(NOT source MATCHES "\\.(cpp|c)$")
        continue()
      endif()
      cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${folder} OUTPUT_VARIABLE path)
      file(STRINGS ${path} opens REGEX "^using namespace ")
      list(FILTER opens EXCLUDE REGEX "literals;$")
      if(opens)
        set_source_files_properties(${path} TARGET_DIRECTORY ${target} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
      else()
        string(APPEND lines "${target} ${path}\n")
      endif()
    endforeach()
  endforeach()
  file(WRITE ${PQ_UNITY_SOURCES} "${lines}")
endfunction()
