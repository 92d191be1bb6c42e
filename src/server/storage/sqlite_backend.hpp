#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "server/storage/database.hpp"

namespace pq::server::backend {

/// The location of a database held in memory only, gone when it closes.
inline constexpr std::string_view memory_location = ":memory:";

/// An SQLite file: WAL journal, foreign keys on, a writer waits `busy_timeout_ms` for
/// the file's write lock. At `memory_location`, a database of the connection's own in memory.
std::unique_ptr<Connection> open_sqlite(const std::string& file, const Database::Options& options);

}  // namespace pq::server::backend
