#pragma once

#include <string>
#include <string_view>

namespace pq::server::sql_dialect {

/// Stores write one SQL that SQLite and PostgreSQL both read; these are the few places
/// where the two still differ, rewritten for PostgreSQL in this one place.

/// `?1`, `?2`, ... (and a bare `?`, numbered in order) become `$1`, `$2`, ...; text in
/// quotes and comments is left as it stands.
std::string postgres_placeholders(std::string_view sql);

/// A migration step for PostgreSQL: `INTEGER` columns become 64-bit `BIGINT`, as every
/// SQLite integer is, and an `INTEGER PRIMARY KEY` that is not a reference to another
/// table becomes an identity column, so an insert without an id is given the next one.
std::string postgres_schema(std::string_view sql);

}  // namespace pq::server::sql_dialect
