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

/// This thread's cache of freed blocks goes back to their arenas.
void flush_thread_cache() { mallctl("thread.tcache.flush", nullptr, nullptr, nullptr, 0); }

/// The arena kept for long-lived blocks, made on first use; false when there is none.
bool long_lived_arena(unsigned& arena) {
    static const int made = [] {
        unsigned index = 0;
        std::size_t length = sizeof index;
        return mallctl("arenas.create", &index, &length, nullptr, 0) == 0 ? static_cast<int>(index) : -1;
    }();
    if (made < 0) return false;
    arena = static_cast<unsigned>(made);
    return true;
}

/// Makes `arena` this thread's arena; its former one in `previous`.
bool switch_arena(unsigned arena, unsigned& previous) {
    std::size_t length = sizeof previous;
    return mallctl("thread.arena", &previous, &length, &arena, sizeof arena) == 0;
}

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
        // This thread's cache first, so the pages of what it holds can go too; then
        // every arena's unused pages now rather than over the decay time.
        flush_thread_cache();
        mallctl(purge_every_arena, nullptr, nullptr, nullptr, 0);
        return;
    }
#if defined(__GLIBC__)
    // Every arena, the socket loops' included.
    malloc_trim(0);
#endif
}

void release_thread_cache() {
    if (mallctl == nullptr) return;
    flush_thread_cache();
    mallctl(purge_every_arena, nullptr, nullptr, nullptr, 0);
}

LongLivedAllocations::LongLivedAllocations() {
    unsigned arena = 0;
    if (mallctl == nullptr || !long_lived_arena(arena)) return;
    // The thread's cache holds blocks of its usual arena: emptied, an allocation
    // goes to the long-lived arena.
    flush_thread_cache();
    switched_ = switch_arena(arena, previous_arena_);
}

LongLivedAllocations::~LongLivedAllocations() {
    if (!switched_) return;
    unsigned ignored = 0;
    // Blocks the cache took from the long-lived arena go back to it, not to the
    // short-lived allocations that follow.
    flush_thread_cache();
    switch_arena(previous_arena_, ignored);
}

}  // namespace pq::server
