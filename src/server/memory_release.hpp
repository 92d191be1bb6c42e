#pragma once

namespace pq::server {

/// Hands the heap's free pages back to the system. The allocator keeps what closed
/// connections freed for later use, so without this a server that once held many
/// connections stays at its largest size.
void release_free_memory();

/// The allocator the process runs on, for its start-up line: "jemalloc" when the
/// server was linked with it (or it was preloaded), else "glibc" or "system".
const char* memory_allocator();

}  // namespace pq::server
