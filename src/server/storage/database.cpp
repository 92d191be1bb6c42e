#include "server/storage/database.hpp"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace pq::server {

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

}  // namespace

// Rows

Rows::~Rows() {
    if (statement_) sqlite3_reset(statement_);
}

bool Rows::next() {
    const int code = sqlite3_step(statement_);
    if (code == SQLITE_ROW) return true;
    if (code == SQLITE_DONE) return false;
    fail(sqlite3_db_handle(statement_), code, "query");
}

std::int64_t Rows::integer(int column) const { return sqlite3_column_int64(statement_, column); }

bool Rows::is_null(int column) const { return sqlite3_column_type(statement_, column) == SQLITE_NULL; }

std::string Rows::text(int column) const {
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    return bytes ? std::string(bytes, static_cast<std::size_t>(sqlite3_column_bytes(statement_, column))) : std::string();
}

// Statement

Statement::Statement(sqlite3* db, std::string_view sql) : statement_(nullptr) {
    check(db, sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &statement_, nullptr),
          "prepare");
}

Statement::~Statement() { sqlite3_finalize(statement_); }

void Statement::bind(std::initializer_list<Value> values) {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
    sqlite3* db = sqlite3_db_handle(statement_);
    int index = 1;
    for (const Value& value : values) {
        int code = SQLITE_OK;
        if (const auto* number = std::get_if<std::int64_t>(&value)) {
            code = sqlite3_bind_int64(statement_, index, *number);
        } else if (const auto* text = std::get_if<std::string_view>(&value)) {
            code = sqlite3_bind_text(statement_, index, text->data(), static_cast<int>(text->size()), SQLITE_TRANSIENT);
        } else {
            code = sqlite3_bind_null(statement_, index);
        }
        check(db, code, "bind");
        ++index;
    }
}

Rows Statement::query(std::initializer_list<Value> values) & {
    bind(values);
    return Rows(statement_);
}

int Statement::execute(std::initializer_list<Value> values) {
    bind(values);
    Rows rows(statement_);
    while (rows.next()) {
    }
    return sqlite3_changes(sqlite3_db_handle(statement_));
}

std::optional<std::int64_t> Statement::first_integer(std::initializer_list<Value> values) {
    bind(values);
    Rows rows(statement_);
    if (!rows.next()) return std::nullopt;
    const std::int64_t first = rows.integer(0);
    while (rows.next()) {
    }
    return first;
}

// Database

Database::Database(const std::filesystem::path& file, const Options& options) {
    if (options.synchronous != "full" && options.synchronous != "normal") {
        throw DatabaseError("synchronous must be \"full\" or \"normal\"");
    }
    create_private_folders(file.parent_path());
    create_private_file(file);

    const int code = sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                                     nullptr);
    if (code != SQLITE_OK) {
        const std::string reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
        sqlite3_close(db_);
        db_ = nullptr;
        throw DatabaseError("open " + file.string() + ": " + reason);
    }
    try {
        check(db_, sqlite3_busy_timeout(db_, options.busy_timeout_ms), "busy timeout");
        exec("PRAGMA journal_mode = WAL");
        exec(options.synchronous == "full" ? "PRAGMA synchronous = FULL" : "PRAGMA synchronous = NORMAL");
        exec("PRAGMA foreign_keys = ON");
        exec("CREATE TABLE IF NOT EXISTS schema_versions ("
             " component TEXT PRIMARY KEY,"
             " version INTEGER NOT NULL)");
    } catch (...) {
        sqlite3_close(db_);
        throw;
    }
}

Database::~Database() { sqlite3_close(db_); }

Statement Database::prepare(std::string_view sql) { return Statement(db_, sql); }

void Database::exec(const char* sql) { check(db_, sqlite3_exec(db_, sql, nullptr, nullptr, nullptr), sql); }

int Database::schema_version(std::string_view component) {
    Statement select = prepare("SELECT version FROM schema_versions WHERE component = ?1");
    Rows rows = select.query({component});
    return rows.next() ? static_cast<int>(rows.integer(0)) : 0;
}

void Database::migrate(const Schema& schema) {
    const int stored = schema_version(schema.component);
    const int known = static_cast<int>(schema.steps.size());
    if (stored > known) {
        throw DatabaseError("the tables of \"" + schema.component + "\" are at version " + std::to_string(stored) +
                            ", newer than this server knows (" + std::to_string(known) + ")");
    }
    Statement record = prepare(
        "INSERT INTO schema_versions (component, version) VALUES (?1, ?2)"
        " ON CONFLICT (component) DO UPDATE SET version = excluded.version");
    for (int version = stored + 1; version <= known; ++version) {
        Transaction step(*this);
        exec(schema.steps[static_cast<std::size_t>(version - 1)].c_str());
        record.execute({std::string_view(schema.component), std::int64_t{version}});
        step.commit();
    }
}

// Transaction

Transaction::Transaction(Database& db) : db_(db) { db_.exec("BEGIN IMMEDIATE"); }

Transaction::~Transaction() {
    if (open_) sqlite3_exec(db_.db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

void Transaction::commit() {
    db_.exec("COMMIT");
    open_ = false;
}

}  // namespace pq::server
