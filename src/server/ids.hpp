#pragma once

#include <cstdint>

namespace pq::server {

/// An account's row id; the player a session pair stands for.
using PlayerId = std::int64_t;

/// Numbers every connection the server accepts, never reused while the server runs.
using ConnectionId = std::uint64_t;

}  // namespace pq::server
