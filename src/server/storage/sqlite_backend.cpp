#include "server/storage/sqlite_backend.hpp"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "server/storage/sqlite_checkpointer.hpp"

namespace pq::server::backend {

namespace {

/// Creates the missing folders of `folder`, each readable by its owner only: they hold
/// the password hashes. Folders that exist already are left as their owner made them.
void create_private_folders(const std::filesystem::path& folder) {
    if (folder.empty() || std::filesystem::exists(folder)) return;
    create_private_folders(folder.parent_path());
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        throw DatabaseError("create " + folder.string() + ": " + std::strerror(errno));
}

/// Creates the database file, if it is missing, readable and writable by its owner only.
/// SQLite gives its journal and shared-memory files the mode of the database file.
void create_private_file(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) throw DatabaseError("open " + file.string() + ": " + std::strerror(errno));
    ::close(fd);
}

[[noreturn]] void fail(sqlite3* db, int code, std::string_view doing) {
    std::string message(doing);
    message += ": ";
    message += db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    if ((code & 0xFF) == SQLITE_CONSTRAINT) throw ConstraintViolation(message);
    throw DatabaseError(message);
}

void check(sqlite3* db, int code, std::string_view doing) {
    if (code != SQLITE_OK) fail(db, code, doing);
}

class SqliteStatement final : public Statement {
public:
    SqliteStatement(sqlite3* db, std::string_view sql) {
        check(db, sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                                     &statement_, nullptr),
              "prepare");
    }
    ~SqliteStatement() override { sqlite3_finalize(statement_); }

    void run(std::span<const Value> values) override {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
        sqlite3* db = sqlite3_db_handle(statement_);
        int index = 1;
        for (const Value& value : values) {
            int code = SQLITE_OK;
            if (const auto* number = std::get_if<std::int64_t>(&value)) {
                code = sqlite3_bind_int64(statement_, index, *number);
            } else if (const auto* text = std::get_if<std::string_view>(&value)) {
                code = sqlite3_bind_text(statement_, index, text->data(), static_cast<int>(text->size()),
                                         SQLITE_TRANSIENT);
            } else {
                code = sqlite3_bind_null(statement_, index);
            }
            check(db, code, "bind");
            ++index;
        }
    }

    bool next() override {
        const int code = sqlite3_step(statement_);
        if (code == SQLITE_ROW) return true;
        if (code == SQLITE_DONE) return false;
        fail(sqlite3_db_handle(statement_), code, "query");
    }

    std::int64_t integer(int column) const override { return sqlite3_column_int64(statement_, column); }

    std::string text(int column) const override {
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
        return bytes ? std::string(bytes, static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)))
                     : std::string();
    }

    bool is_null(int column) const override { return sqlite3_column_type(statement_, column) == SQLITE_NULL; }

    int columns() const override { return sqlite3_column_count(statement_); }
    int changes() const override { return sqlite3_changes(sqlite3_db_handle(statement_)); }

    void reset() override { sqlite3_reset(statement_); }

private:
    sqlite3_stmt* statement_ = nullptr;
};

/// The statements that open and end transactions and savepoints, each compiled at its
/// first use and kept: they run around every change, and compiling them each time was a
/// good part of what a small change costs.
class ControlStatements {
public:
    explicit ControlStatements(sqlite3*& db) : db_(db) {}
    ~ControlStatements() { clear(); }
    ControlStatements(const ControlStatements&) = delete;
    ControlStatements& operator=(const ControlStatements&) = delete;

    void run(const std::string& sql) {
        // Reset on the way out, after a failure's message is read: a reset can change it.
        struct Reset {
            sqlite3_stmt* statement;
            ~Reset() { sqlite3_reset(statement); }
        } reset{find(sql)};
        const int code = sqlite3_step(reset.statement);
        if (code != SQLITE_DONE) fail(db_, code, sql);
    }

    /// For the ends of a failed transaction, which must not fail themselves.
    void run_quietly(const std::string& sql) noexcept {
        try {
            run(sql);
        } catch (...) {
            // Nothing open to end, or the connection is gone: either way nothing is kept.
        }
    }

    /// Finalized before the connection closes, which it would not with statements left.
    void clear() {
        for (auto& [sql, statement] : prepared_) sqlite3_finalize(statement);
        prepared_.clear();
    }

private:
    sqlite3_stmt* find(const std::string& sql) {
        if (const auto found = prepared_.find(sql); found != prepared_.end()) return found->second;
        sqlite3_stmt* statement = nullptr;
        check(db_, sqlite3_prepare_v3(db_, sql.c_str(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                                      &statement, nullptr),
              sql);
        prepared_.emplace(sql, statement);
        return statement;
    }

    sqlite3*& db_;
    std::map<std::string, sqlite3_stmt*, std::less<>> prepared_;
};

class SqliteConnection final : public Connection {
public:
    SqliteConnection(const std::filesystem::path& file, const Database::Options& options) {
        const bool in_memory = file == memory_location;
        if (!in_memory) {
            create_private_folders(file.parent_path());
            create_private_file(file);
        }
        const int code = sqlite3_open_v2(file.c_str(), &db_,
                                         SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
        if (code != SQLITE_OK) {
            const std::string reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
            sqlite3_close(db_);
            throw DatabaseError("open " + file.string() + ": " + reason);
        }
        try {
            check(db_, sqlite3_busy_timeout(db_, options.busy_timeout_ms), "busy timeout");
            if (in_memory) {
                exec("PRAGMA foreign_keys = ON");
                return;
            }
            exec("PRAGMA journal_mode = WAL");
            exec(options.synchronous == "full" ? "PRAGMA synchronous = FULL" : "PRAGMA synchronous = NORMAL");
            exec("PRAGMA foreign_keys = ON");
            // Checkpoints move to their own thread, where they stall no commit; an SQLite
            // built without threads keeps doing them in its commits.
            if (options.checkpoint_interval_ms > 0 && sqlite3_threadsafe() != 0) {
                exec("PRAGMA wal_autocheckpoint = 0");
                // A log that grew while the game was busy shrinks back when it starts afresh.
                exec("PRAGMA journal_size_limit = 67108864");
                checkpointer_.emplace(file, options.synchronous == "full",
                                      std::chrono::milliseconds(options.checkpoint_interval_ms));
            }
        } catch (...) {
            sqlite3_close(db_);
            throw;
        }
    }
    ~SqliteConnection() override {
        checkpointer_.reset();  // before the last connection closes, which checkpoints what is left
        restore_.reset();       // a connection with statements left does not close
        control_.clear();
        sqlite3_close(db_);
    }

    std::unique_ptr<Statement> prepare(std::string_view sql) override {
        return std::make_unique<SqliteStatement>(db_, sql);
    }
    void run_schema(std::string_view sql) override { exec(std::string(sql).c_str()); }
    // Copies rows rather than pages: a page copy changes the schema's version and makes
    // SQLite compile every statement again, which costs more than the copy.
    void restore_from(const std::filesystem::path& file) override {
        if (!restore_ || restore_->file != file) plan_restore(file);
        // Nothing written since the last restore: the rows are the file's already.
        if (restore_->changes_after && *restore_->changes_after == sqlite3_total_changes64(db_)) return;
        begin();
        try {
            // Children before parents out, parents before children in, as the tables were made.
            for (auto table = restore_->clear.rbegin(); table != restore_->clear.rend(); ++table) step_once(**table);
            for (const auto& copy : restore_->fill) step_once(*copy);
            commit();
            restore_->changes_after = sqlite3_total_changes64(db_);
        } catch (...) {
            rollback();
            throw;
        }
    }
    void begin() override { control_.run("BEGIN IMMEDIATE"); }
    void commit() override { control_.run("COMMIT"); }
    void rollback() noexcept override { control_.run_quietly("ROLLBACK"); }
    void savepoint(int depth) override { control_.run(savepoint_sql("SAVEPOINT ", depth)); }
    void release(int depth) override { control_.run(savepoint_sql("RELEASE ", depth)); }
    void rollback_to(int depth) noexcept override {
        control_.run_quietly(savepoint_sql("ROLLBACK TO ", depth));
        control_.run_quietly(savepoint_sql("RELEASE ", depth));
    }

private:
    void exec(const char* sql) { check(db_, sqlite3_exec(db_, sql, nullptr, nullptr, nullptr), sql); }

    void step_once(Statement& statement) {
        statement.run({});
        while (statement.next()) {
        }
        statement.reset();
    }

    /// Attaches `file` and prepares, for each of its tables in the order they were made,
    /// the statements that empty this database's table and fill it from the file's.
    void plan_restore(const std::filesystem::path& file) {
        if (restore_) exec("DETACH DATABASE restore_source");
        restore_.reset();
        const std::string quoted_file = "'" + replace_quotes(file.string(), '\'') + "'";
        exec(("ATTACH DATABASE " + quoted_file + " AS restore_source").c_str());
        Restore plan{file, {}, {}, std::nullopt};
        SqliteStatement tables(db_,
                               "SELECT name FROM restore_source.sqlite_master WHERE type = 'table'"
                               " AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY rowid");
        tables.run({});
        while (tables.next()) {
            const std::string name = "\"" + replace_quotes(tables.text(0), '"') + "\"";
            plan.clear.push_back(std::make_unique<SqliteStatement>(db_, "DELETE FROM main." + name));
            plan.fill.push_back(
                std::make_unique<SqliteStatement>(db_, "INSERT INTO main." + name + " SELECT * FROM restore_source." + name));
        }
        tables.reset();
        restore_ = std::move(plan);
    }

    static std::string replace_quotes(std::string text, char quote) {
        for (std::size_t at = text.find(quote); at != std::string::npos; at = text.find(quote, at + 2))
            text.insert(at, 1, quote);
        return text;
    }

    struct Restore {
        std::filesystem::path file;
        std::vector<std::unique_ptr<Statement>> clear;
        std::vector<std::unique_ptr<Statement>> fill;
        std::optional<sqlite3_int64> changes_after;  ///< the connection's count of changes after the last
    };

    sqlite3* db_ = nullptr;
    ControlStatements control_{db_};
    std::optional<SqliteCheckpointer> checkpointer_;
    std::optional<Restore> restore_;  ///< prepared at the first restore from a file
};

}  // namespace

std::unique_ptr<Connection> open_sqlite(const std::string& file, const Database::Options& options) {
    return std::make_unique<SqliteConnection>(file, options);
}

}  // namespace pq::server::backend
