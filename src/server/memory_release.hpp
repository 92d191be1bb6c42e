#pragma once

namespace pq::server {

/// Hands the heap's free pages back to the system. The allocator keeps what closed
/// connections freed for later use, so without this a server that once held many
/// connections stays at its largest size.
void release_free_memory();

/// Hands back what the calling thread's allocator cache holds of freed blocks, and the
/// pages that frees (jemalloc keeps a cache per thread; elsewhere this does nothing).
/// For a thread other than the one that calls `release_free_memory`.
void release_thread_cache();

/// The allocator the process runs on, for its start-up line: "jemalloc" when the
/// server was linked with it (or it was preloaded), else "glibc" or "system".
const char* memory_allocator();

/// While one lives, what this thread allocates comes from pages of their own, kept for
/// blocks that stay as long as the process: a page holding one of them can never be
/// given back, so it must not be among the pages of short-lived connections. Only
/// jemalloc can do this; on other allocators it does nothing.
class LongLivedAllocations {
public:
    LongLivedAllocations();
    ~LongLivedAllocations();
    LongLivedAllocations(const LongLivedAllocations&) = delete;
    LongLivedAllocations& operator=(const LongLivedAllocations&) = delete;

private:
    unsigned previous_arena_ = 0;
    bool switched_ = false;
};

}  // namespace pq::server
