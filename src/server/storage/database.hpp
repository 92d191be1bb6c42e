#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace pq::server {

class DatabaseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A write refused by a UNIQUE, CHECK or foreign-key rule of the schema.
class ConstraintViolation : public DatabaseError {
public:
    using DatabaseError::DatabaseError;
};

class Statement;

/// One use of a prepared statement: the rows of a query. Resets the statement when it
/// ends, so no read snapshot outlives the command that took it.
class Rows {
public:
    explicit Rows(sqlite3_stmt* statement) : statement_(statement) {}
    Rows(Rows&& other) noexcept : statement_(std::exchange(other.statement_, nullptr)) {}
    Rows(const Rows&) = delete;
    Rows& operator=(const Rows&) = delete;
    Rows& operator=(Rows&&) = delete;
    ~Rows();

    /// Steps to the next row; false when there is none.
    bool next();

    std::int64_t integer(int column) const;
    std::string text(int column) const;
    bool is_null(int column) const;

private:
    sqlite3_stmt* statement_;
};

/// A statement compiled once and run many times with bound values; text from a client
/// only ever reaches SQL as a bound value.
class Statement {
public:
    using Value = std::variant<std::int64_t, std::string_view, std::nullptr_t>;

    Statement(sqlite3* db, std::string_view sql);
    Statement(Statement&& other) noexcept : statement_(std::exchange(other.statement_, nullptr)) {}
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    Statement& operator=(Statement&&) = delete;
    ~Statement();

    /// Binds the values to ?1, ?2, ... and returns the rows, which must not outlive
    /// the statement (hence no query on a temporary).
    Rows query(std::initializer_list<Value> values = {}) &;
    Rows query(std::initializer_list<Value> values = {}) && = delete;
    /// Binds, runs to completion and returns the number of rows changed.
    int execute(std::initializer_list<Value> values = {});
    /// Binds, runs to completion and returns the first column of the first row (a count,
    /// an id from RETURNING), or nothing when there is no row.
    std::optional<std::int64_t> first_integer(std::initializer_list<Value> values = {});

private:
    void bind(std::initializer_list<Value> values);

    sqlite3_stmt* statement_;
};

/// How one part of the server builds its tables: numbered steps of SQL, applied in order.
/// A step never changes once shipped; a change of tables is a new step at the end.
struct Schema {
    std::string component;            ///< e.g. "accounts"; each part keeps its own version
    std::vector<std::string> steps;   ///< step i brings the component to version i + 1
};

class Transaction;

/// The server's SQLite database: WAL journal, a busy timeout, foreign keys on, and the
/// schema version of every component kept in the table `schema_versions`.
class Database {
public:
    struct Options {
        int busy_timeout_ms = 5000;
        std::string synchronous = "full";  ///< "full" or "normal"
    };

    /// Opens (creating if need be) the file and its parent folders. What it creates is
    /// its owner's alone: folders 0700, the file 0600, and so its journal files.
    Database(const std::filesystem::path& file, const Options& options);
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;
    ~Database();

    Statement prepare(std::string_view sql);

    /// Applies the steps of `schema` beyond the stored version, each in its own
    /// transaction. Refuses a database written by a newer server (more steps than known).
    void migrate(const Schema& schema);

    /// The stored version of a component, 0 when it has none yet.
    int schema_version(std::string_view component);

private:
    friend class Transaction;
    void exec(const char* sql);

    sqlite3* db_ = nullptr;
};

/// One transaction: BEGIN IMMEDIATE at construction, COMMIT on `commit()`, ROLLBACK when
/// it ends uncommitted (an early return or an exception), so a command changes all it
/// means to or nothing.
class Transaction {
public:
    explicit Transaction(Database& db);
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    ~Transaction();

    void commit();

private:
    Database& db_;
    bool open_ = true;
};

}  // namespace pq::server
