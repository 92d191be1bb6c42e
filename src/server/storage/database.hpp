#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "server/storage/database_backend.hpp"
#include "server/storage/read_memo.hpp"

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

/// One use of a prepared statement: the rows of a query. Resets the statement when it
/// ends, so no read snapshot outlives the command that took it.
class Rows {
public:
    explicit Rows(backend::Statement* statement) : statement_(statement) {}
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
    backend::Statement* statement_;
};

/// A statement compiled once and run many times with bound values; text from a client
/// only ever reaches SQL as a bound value. SQL is written once for every engine
/// (placeholders `?1`, `?2`, ...; see sql_dialect.hpp for what is translated).
class Statement {
public:
    using Value = backend::Value;

    explicit Statement(std::unique_ptr<backend::Statement> statement) : statement_(std::move(statement)) {}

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
    std::unique_ptr<backend::Statement> statement_;
};

/// How one part of the server builds its tables: numbered steps of SQL, applied in order.
/// A step never changes once shipped; a change of tables is a new step at the end.
struct Schema {
    std::string component;            ///< e.g. "accounts"; each part keeps its own version
    std::vector<std::string> steps;   ///< step i brings the component to version i + 1
};

/// A serializable writer that lost to another over the same rows (PostgreSQL's 40001 or
/// 40P01): its transaction is rolled back and changed nothing; run again, it may pass.
class WriteConflict : public DatabaseError {
public:
    using DatabaseError::DatabaseError;
};

class Transaction;

/// Whether `location` names a PostgreSQL database ("postgresql://..." or "postgres://...")
/// rather than an SQLite file.
bool is_postgres_location(std::string_view location);

/// `location` with any password in it replaced by "***", for logs and errors.
std::string redacted_location(std::string_view location);

/// The server's database: an SQLite file (WAL journal, a busy timeout, foreign keys on)
/// or a PostgreSQL database that several servers may share. Either way the schema
/// version of every component is kept in the table `schema_versions`.
class Database {
public:
    struct Options {
        /// How long a writer waits for the write lock before its command fails.
        int busy_timeout_ms = 5000;
        /// "full": a commit is on disk before it returns; "normal": a power cut may lose
        /// the last commits, never the database's consistency.
        std::string synchronous = "full";
        /// SQLite: how often a thread of its own moves the write-ahead log into the file;
        /// 0 leaves it to SQLite, inside the commit that fills the log.
        int checkpoint_interval_ms = 1000;
    };

    /// How a transaction ended: committed, rolled back on purpose (a refused request
    /// writes nothing), or failed (the database or the command threw).
    enum class End { committed, rolled_back, failed };
    /// The figures of one transaction, for the operator's metrics.
    using TransactionObserver = std::function<void(std::chrono::nanoseconds took, End end)>;

    /// Opens `location`: a PostgreSQL URL, or a file that is created with its parent
    /// folders if need be. What it creates is its owner's alone: folders 0700, the file
    /// 0600, and so its journal files.
    Database(const std::string& location, const Options& options);
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;
    ~Database();

    Statement prepare(std::string_view sql);

    /// Applies the steps of `schema` beyond the stored version, each in its own
    /// transaction. Refuses a database written by a newer server (more steps than known).
    /// Servers starting together on one database apply each step once.
    void migrate(const Schema& schema);

    /// Replaces every row of an SQLite database with those of the SQLite file `file`
    /// (made by the same server), keeping the statements prepared on it: how a fuzzer
    /// starts each input from one state without building the server again. No
    /// transaction may be open.
    void restore_from(const std::filesystem::path& file);

    /// The stored version of a component, 0 when it has none yet.
    int schema_version(std::string_view component);

    bool is_postgres() const { return postgres_; }

    /// Runs `action` once what has been written so far is committed: at once when no
    /// transaction is open, else when the outermost one commits; never when the
    /// transaction open now is rolled back. What a change tells players goes here, so
    /// nobody hears of a change that is not on disk.
    void after_commit(std::function<void()> action);

    /// Runs `attempt`, a request's whole work, with its transactions serializable: on
    /// PostgreSQL they wait only for writers of the same rows, and when two conflict the
    /// loser's `WriteConflict` runs `attempt` again from the start, after `forget` has
    /// dropped what the failed run held back (its replies). A run is repeated only while
    /// none of its transactions has committed, and at most `attempts` times in all; what
    /// the last run throws is thrown. `settled` runs when the first commits, before what
    /// waits for that commit: from then on the run counts whatever happens. Nested in
    /// another, it is that one's attempt. Writers outside any attempt (timers, commit
    /// groups, migrations) run alone, as on SQLite.
    void retry_conflicts(const std::function<void()>& attempt, const std::function<void()>& forget,
                         const std::function<void()>& settled = {}, int attempts = default_attempts);
    static constexpr int default_attempts = 8;

    /// Conflicts `retry_conflicts` ran again, and those it gave up on, since the start.
    std::int64_t conflicts_retried() const { return conflicts_retried_; }
    std::int64_t conflicts_failed() const { return conflicts_failed_; }

    /// Runs `action` each time the connection to the database has been opened again
    /// after a drop (PostgreSQL): what others said meanwhile may have been missed.
    void on_reconnect(std::function<void()> action);

    /// While one lives, a read made again with the same values, with nothing written to
    /// its table in between and no transaction begun, ended or taken back, is answered
    /// from memory rather than asked again: for
    /// work that reads the same rows many times over (staging a battle), where on
    /// PostgreSQL each read is a round trip the loop waits for. Scopes nest.
    ///
    /// Given a plan, the reads it holds (those the same work made last time) are first
    /// read together, in one round trip; then the plan records this scope's reads for
    /// next time.
    class RememberReads {
    public:
        explicit RememberReads(Database& db) : memo_(db.memo_) { memo_.enter(); }
        RememberReads(Database& db, ReadMemo::Plan& plan);
        RememberReads(const RememberReads&) = delete;
        RememberReads& operator=(const RememberReads&) = delete;
        ~RememberReads();

    private:
        ReadMemo& memo_;
        bool recording_ = false;
        ReadMemo::Plan* recorded_before_ = nullptr;
    };

    /// Observes the outermost transactions: a nested one is part of its group's figures.
    void observe_transactions(TransactionObserver observer) { observer_ = std::move(observer); }

private:
    friend class Transaction;

    std::unique_ptr<backend::Connection> connection_;
    bool postgres_ = false;
    TransactionObserver observer_;
    int depth_ = 0;  ///< transactions open now, the outermost first
    bool serializable_ = false;  ///< inside `retry_conflicts`
    const std::function<void()>* settled_ = nullptr;  ///< the attempt's, while inside one
    int commits_ = 0;  ///< outermost commits since the attempt began
    std::int64_t conflicts_retried_ = 0;
    std::int64_t conflicts_failed_ = 0;
    std::vector<std::function<void()>> after_commit_;
    ReadMemo memo_;
};

/// One transaction: begun at construction as a writer (SQLite: BEGIN IMMEDIATE;
/// PostgreSQL: serializable inside `Database::retry_conflicts`, else the world's write
/// lock held alone; see docs/operating.md), committed on
/// `commit()`, rolled back when it ends uncommitted (an early return or an exception),
/// so a command changes all it means to or nothing.
///
/// Begun while another is open it nests (a savepoint): its rollback takes back only its
/// own writes, and its commit keeps them for the outer one to commit. That is how many
/// changes share one commit (see `CommitGroup`). Transactions end in the reverse order
/// of their beginning.
class Transaction {
public:
    /// `alone`: a writer that is never run again (a commit group) holds the world's
    /// write lock alone even inside `Database::retry_conflicts`, so it never loses a conflict.
    enum class Writer { as_caller, alone };

    explicit Transaction(Database& db, Writer writer = Writer::as_caller);
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    ~Transaction();

    void commit();

private:
    void observe(Database::End end);

    /// Ends it on the connection and forgets the actions it queued; never throws.
    void roll_back() noexcept;

    Database& db_;
    const int depth_;  ///< 0 for the outermost, which really begins and commits
    bool serializable_ = false;  ///< begun serializable, so its commit ends a repeatable run
    const std::size_t actions_at_start_;  ///< `after_commit` actions queued before it
    std::chrono::steady_clock::time_point began_;
    int unwinding_at_start_;  ///< exceptions in flight when it began, to tell a failure at its end
    bool open_ = true;
};

}  // namespace pq::server
