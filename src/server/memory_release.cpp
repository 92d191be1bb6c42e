#include "server/memory_release.hpp"

#include <cstddef>
#include <cstdlib>  // defines __GLIBC__ on glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

// jemalloc's control call, there when the server is linked with jemalloc (or it is
// preloaded); weak, so a build on the system's allocator links and runs without it.
extern "C" int mallctl(const char* name, void* old_value, std::size_t* old_length, void* new_value,
                       std::size_t new_length) __attribute__((weak));

namespace pq::server {

namespace {

/// jemalloc's name for "every arena" in `arena.<i>.*` (MALLCTL_ARENAS_ALL).
constexpr const char* purge_every_arena = "arena.4096.purge";

}  // namespace

const char* memory_allocator() {
    if (mallctl != nullptr) return "jemalloc";
#if defined(__GLIBC__)
    return "glibc";
#else
    return "system";
#endif
}

void release_free_memory() {
    if (mallctl != nullptr) {
        // This thread's cache of freed blocks first, so their pages can go too; then
        // every arena's unused pages now rather than over the decay time.
        mallctl("thread.tcache.flush", nullptr, nullptr, nullptr, 0);
        mallctl(purge_every_arena, nullptr, nullptr, nullptr, 0);
        return;
    }
#if defined(__GLIBC__)
    // Every arena, the socket loops' included.
    malloc_trim(0);
#endif
}

}  // namespace pq::server
