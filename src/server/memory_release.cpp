#include "server/memory_release.hpp"

#include <cstdlib>  // defines __GLIBC__ on glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace pq::server {

void release_free_memory() {
#if defined(__GLIBC__)
    // Every arena, the socket loops' included.
    malloc_trim(0);
#endif
}

}  // namespace pq::server
