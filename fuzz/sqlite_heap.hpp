#pragma once

namespace pq::fuzz {

/// Gives SQLite its own heap, the C library's, in place of the sanitized one. SQLite is
/// not built with the sanitizers, so they check none of its reads and writes anyway;
/// routing its many small allocations through them only cost time (their bookkeeping,
/// the fuzzer's allocation count, a leak check after every input whose page cache grew).
/// Our own code's memory stays on the sanitized heap. Must run before SQLite starts.
void give_sqlite_its_own_heap();

}  // namespace pq::fuzz
