#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace pq::server::testing {

/// The PostgreSQL server the tests run against, when they run against one: the URL in
/// `PQ_TEST_DATABASE`, or read from the file named by `PQ_TEST_DATABASE_FROM` (which the
/// test command's PostgreSQL fixture writes). Nothing when the tests run on SQLite.
std::optional<std::string> test_postgres();

/// A database of the test's own: an SQLite file in `folder`, or, against PostgreSQL, a
/// fresh schema of the shared test database (dropped by nobody: the whole server goes
/// at the end of the run).
std::string test_database(const std::filesystem::path& folder);

}  // namespace pq::server::testing
