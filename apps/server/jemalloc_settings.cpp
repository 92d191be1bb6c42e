// jemalloc's settings for the server, read when the process starts; the MALLOC_CONF
// variable still overrides them. Built in only when the server is linked with jemalloc.
//
// - narenas 4: the game loop, the socket loops, the hashing and storage threads share
//   four arenas rather than one each, so an arena's own bookkeeping is paid four times,
//   not once per thread; the threads' caches take most of the contention.
// - dirty_decay_ms 1000, muzzy_decay_ms 0: a freed page goes back to the system about a
//   second after nothing uses it (by default over ten seconds, then ten more), so the
//   memory of a burst of sign-ins does not linger. Once connections stop closing the
//   server returns the rest at once (release_free_memory).
extern "C" {
// The name and type jemalloc looks up in the program.
const char* malloc_conf = "narenas:4,dirty_decay_ms:1000,muzzy_decay_ms:0";
}
