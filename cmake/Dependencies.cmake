# Every library comes from Debian's packages; scripts/setup.sh installs them by name.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(nlohmann_json 3.10 REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(ICU REQUIRED COMPONENTS uc)
pkg_check_modules(SODIUM REQUIRED IMPORTED_TARGET libsodium)
pkg_check_modules(PQXX REQUIRED IMPORTED_TARGET libpqxx)
pkg_check_modules(SECRET REQUIRED IMPORTED_TARGET libsecret-1)
pkg_check_modules(NOTIFY REQUIRED IMPORTED_TARGET libnotify)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2 SDL2_ttf SDL2_image)
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)

# asio (standalone) is header-only.
find_path(ASIO_INCLUDE_DIR asio.hpp REQUIRED)
add_library(pq_asio INTERFACE)
target_include_directories(pq_asio SYSTEM INTERFACE ${ASIO_INCLUDE_DIR})
target_compile_definitions(pq_asio INTERFACE ASIO_STANDALONE ASIO_NO_DEPRECATED)
target_link_libraries(pq_asio INTERFACE Threads::Threads)
# asio's fences are fine; GCC's ThreadSanitizer build would warn about each of them.
target_compile_options(pq_asio INTERFACE $<$<CXX_COMPILER_ID:GNU>:-Wno-tsan>)

if(PQ_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(PQ_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
