#pragma once

#include <memory>
#include <string>

#include "server/storage/database.hpp"

namespace pq::server::backend {

/// An SQLite file: WAL journal, foreign keys on, a writer waits `busy_timeout_ms` for
/// the file's write lock.
std::unique_ptr<Connection> open_sqlite(const std::string& file, const Database::Options& options);

}  // namespace pq::server::backend
