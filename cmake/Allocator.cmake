# The server's allocator. glibc's malloc can give a page back only once nothing on it is
# in use, and a few small blocks that outlive the connections of a busy hour keep most
# of its pages, so the process stays near its largest size after the players leave.
# jemalloc keeps blocks of one size together and returns unused pages over a decay
# time. The sanitizers bring an allocator of their own: their builds keep it.
option(PQ_JEMALLOC "Link the server with jemalloc when it is installed" ON)
set(PQ_SERVER_ALLOCATOR system)
if(PQ_JEMALLOC AND NOT CMAKE_CXX_FLAGS MATCHES "-fsanitize")
  pkg_check_modules(JEMALLOC IMPORTED_TARGET jemalloc)
  if(JEMALLOC_FOUND)
    set(PQ_SERVER_ALLOCATOR jemalloc)
  endif()
endif()
message(STATUS "The server's allocator: ${PQ_SERVER_ALLOCATOR}")
