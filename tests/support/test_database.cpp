/*
 * Decides where a test keeps its data: environment variables lead to a PostgreSQL URL, and without
 * one the answer is an SQLite path in the caller's folder. On PostgreSQL each call creates a
 * randomly named schema and returns a URL whose search_path selects it, which keeps tests sharing
 * one server apart.
 */
#include "support/test_database.hpp"

#include <sodium.h>

#include <cstdlib>
#include <fstream>
#include <pqxx/pqxx>
#include <stdexcept>

namespace pq::server::testing {

std::optional<std::string> test_postgres() {
    if (const char* url = std::getenv("PQ_TEST_DATABASE"); url && *url) return std::string(url);
    const char* from = std::getenv("PQ_TEST_DATABASE_FROM");
    if (!from || !*from) return std::nullopt;
    std::ifstream in(from);
    std::string url;
    if (!std::getline(in, url) || url.empty()) throw std::runtime_error(std::string("no database URL in ") + from);
    return url;
}

std::string test_database(const std::filesystem::path& folder) {
    const auto server = test_postgres();
    if (!server) return folder / "server.sqlite3";
    unsigned char bytes[8];
    randombytes_buf(bytes, sizeof bytes);
    std::string schema = "test_";
    for (const unsigned char byte : bytes) {
        constexpr char digits[] = "0123456789abcdef";
        schema += digits[byte >> 4];
        schema += digits[byte & 15];
    }
    pqxx::connection connection(*server);
    // A nontransaction runs the statement in autocommit, so the schema exists for later
    // connections without a commit here.
    pqxx::nontransaction(connection).exec("CREATE SCHEMA " + schema);
    const char separator = server->find('?') == std::string::npos ? '?' : '&';
    return *server + separator + "options=-csearch_path%3D" + schema;
}

}  // namespace pq::server::testing
