#pragma once

namespace pq::server {

/// Hands the heap's free pages back to the system. The allocator keeps what closed
/// connections freed for later use, so without this a server that once held many
/// connections stays at its largest size.
void release_free_memory();

}  // namespace pq::server
