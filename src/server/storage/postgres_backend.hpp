#pragma once

#include <memory>
#include <string>

#include "server/storage/database.hpp"

namespace pq::server::backend {

/// A PostgreSQL database reached through libpqxx, at READ COMMITTED; a writing
/// transaction first takes the database-wide write lock (an advisory lock), so writers
/// of every server process on the database run one at a time, as on SQLite.
std::unique_ptr<Connection> open_postgres(const std::string& url, const Database::Options& options);

}  // namespace pq::server::backend
