#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "server/storage/database.hpp"

namespace pq::server::backend {

/// How the storage's sessions show in `pg_stat_activity`, followed by the world's
/// schema, for an operator (and a test) telling them from the relay's and other worlds'.
inline constexpr std::string_view storage_application_name = "panelquest storage";

/// A PostgreSQL database reached through libpqxx, at READ COMMITTED; a writing
/// transaction first takes the database-wide write lock (an advisory lock), so writers
/// of every server process on the database run one at a time, as on SQLite.
std::unique_ptr<Connection> open_postgres(const std::string& url, const Database::Options& options);

}  // namespace pq::server::backend
