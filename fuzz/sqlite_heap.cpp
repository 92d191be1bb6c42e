#include "sqlite_heap.hpp"

#include <sqlite3.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// The C library's allocator under its own names, which the sanitizers leave alone.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_realloc(void* block, std::size_t size);
void __libc_free(void* block);
}

namespace pq::fuzz {

namespace {

// Each block starts with its size, which SQLite asks for; 16 bytes keep the block aligned
// as malloc's own.
constexpr std::size_t header = 16;

void* start_of(void* block) { return static_cast<char*>(block) - header; }

void* finish(void* start, int size) {
    if (!start) return nullptr;
    const std::int64_t recorded = size;
    std::memcpy(start, &recorded, sizeof recorded);
    return static_cast<char*>(start) + header;
}

void* allocate(int size) { return finish(__libc_malloc(static_cast<std::size_t>(size) + header), size); }

void release(void* block) {
    if (block) __libc_free(start_of(block));
}

void* resize(void* block, int size) {
    return finish(__libc_realloc(start_of(block), static_cast<std::size_t>(size) + header), size);
}

int size_of(void* block) {
    std::int64_t recorded = 0;
    std::memcpy(&recorded, start_of(block), sizeof recorded);
    return static_cast<int>(recorded);
}

int round_up(int size) { return (size + 7) & ~7; }

int start_heap(void*) { return SQLITE_OK; }

void stop_heap(void*) {}

}  // namespace

void give_sqlite_its_own_heap() {
    static const sqlite3_mem_methods methods{allocate,  release,    resize,   size_of,
                                             round_up, start_heap, stop_heap, nullptr};
    // Statistics take a lock around every allocation; nothing here reads them.
    if (sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) != SQLITE_OK ||
        sqlite3_config(SQLITE_CONFIG_MALLOC, &methods) != SQLITE_OK) {
        std::fprintf(stderr, "SQLite started before its heap was set\n");
        std::abort();
    }
}

}  // namespace pq::fuzz
