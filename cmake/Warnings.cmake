# One target that every library and program of ours links, so the flags live in one place.
add_library(pq_options INTERFACE)
target_compile_options(pq_options INTERFACE -Wall -Wextra -Wnon-virtual-dtor
  # Shadowed locals: each compiler spells the warning its own way.
  $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local>
  $<$<CXX_COMPILER_ID:Clang>:-Wshadow-uncaptured-local>)
if(PQ_WERROR)
  target_compile_options(pq_options INTERFACE -Werror)
endif()
target_include_directories(pq_options INTERFACE ${CMAKE_SOURCE_DIR}/src)
target_compile_features(pq_options INTERFACE cxx_std_20)

# Adds a library of helpers that several test programs share, compiled once for all of
# them with the tests' own include folder and definitions.
function(pq_add_test_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS} pq_options)
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE
    PQ_ASSET_DIR="${PQ_ASSET_DIR}"
    PQ_BINARY_DIR="${CMAKE_BINARY_DIR}")
endfunction()

# Adds a test executable that links GoogleTest and registers its cases with CTest.
# LABELS (optional) labels every case, e.g. "threads" for the ThreadSanitizer run;
# ENVIRONMENT (optional) sets variables for every case.
# POSTGRES: the test runs a second time against the test command's own PostgreSQL
# server (the fixture in tests/CMakeLists.txt), its cases named "....postgres".
function(pq_add_test name)
  cmake_parse_arguments(ARG "POSTGRES" "" "SOURCES;LIBS;LABELS;ENVIRONMENT" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main pq_options)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE
    PQ_ASSET_DIR="${PQ_ASSET_DIR}"
    PQ_BINARY_DIR="${CMAKE_BINARY_DIR}")
  set(properties TIMEOUT 120)
  if(ARG_LABELS)
    list(APPEND properties LABELS "${ARG_LABELS}")
  endif()
  if("threads" IN_LIST ARG_LABELS)
    # The ThreadSanitizer build makes only these (the target tsan_tests).
    set_property(GLOBAL APPEND PROPERTY PQ_THREAD_TEST_TARGETS ${name})
  endif()
  if(ARG_ENVIRONMENT)
    list(APPEND properties ENVIRONMENT "${ARG_ENVIRONMENT}")
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ${properties})
  if(ARG_POSTGRES)
    # Discovered tests take one value per property, so the labels become one, which
    # "ctest -L threads" and "ctest -L postgres" both match.
    set(labels ${ARG_LABELS} postgres)
    list(JOIN labels "-" labels)
    set(environment "PQ_TEST_DATABASE_FROM=${PQ_TEST_POSTGRES_FOLDER}/url")
    if(ARG_ENVIRONMENT)
      message(FATAL_ERROR "pq_add_test(${name}): POSTGRES with ENVIRONMENT is not supported")
    endif()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 TEST_SUFFIX .postgres
      PROPERTIES TIMEOUT 120 LABELS "${labels}" ENVIRONMENT "${environment}" FIXTURES_REQUIRED postgres)
  endif()
endfunction()
