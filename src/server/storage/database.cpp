#include "server/storage/database.hpp"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "server/storage/postgres_backend.hpp"
#include "server/storage/sqlite_backend.hpp"

namespace pq::server {

bool is_postgres_location(std::string_view location) {
    return location.starts_with("postgresql://") || location.starts_with("postgres://");
}

namespace {

/// `scheme://user:password@host...` with the password, what lies between the first ':'
/// after the scheme and the '@', as "***".
std::string without_user_password(std::string_view location) {
    const std::size_t authority = location.find("://") + 3;
    const std::size_t at = location.find('@', authority);
    const std::size_t slash = location.find('/', authority);
    if (at == std::string_view::npos || (slash != std::string_view::npos && slash < at)) return std::string(location);
    const std::size_t colon = location.find(':', authority);
    if (colon == std::string_view::npos || colon > at) return std::string(location);
    return std::string(location.substr(0, colon + 1)) + "***" + std::string(location.substr(at));
}

/// The value of every `password=` parameter after the '?' as "***".
std::string without_password_parameter(std::string location) {
    const std::size_t query = location.find('?');
    if (query == std::string::npos) return location;
    for (std::size_t start = query + 1; start < location.size();) {
        std::size_t end = location.find('&', start);
        if (end == std::string::npos) end = location.size();
        if (std::string_view(location).substr(start, end - start).starts_with("password=")) {
            const std::size_t value = start + 9;
            location.replace(value, end - value, "***");
            end = value + 3;
        }
        start = end + 1;
    }
    return location;
}

}  // namespace

std::string redacted_location(std::string_view location) {
    if (!is_postgres_location(location)) return std::string(location);
    return without_password_parameter(without_user_password(location));
}

// Rows

Rows::~Rows() {
    if (statement_) statement_->reset();
}

bool Rows::next() { return statement_->next(); }
std::int64_t Rows::integer(int column) const { return statement_->integer(column); }
std::string Rows::text(int column) const { return statement_->text(column); }
bool Rows::is_null(int column) const { return statement_->is_null(column); }

// Statement

Rows Statement::query(std::initializer_list<Value> values) & {
    statement_->run(std::span<const Value>(values.begin(), values.size()));
    return Rows(statement_.get());
}

int Statement::execute(std::initializer_list<Value> values) {
    Rows rows = query(values);
    while (rows.next()) {
    }
    return statement_->changes();
}

std::optional<std::int64_t> Statement::first_integer(std::initializer_list<Value> values) {
    Rows rows = query(values);
    if (!rows.next()) return std::nullopt;
    const std::int64_t first = rows.integer(0);
    while (rows.next()) {
    }
    return first;
}

// Database

namespace {
const Schema versions{"", {"CREATE TABLE IF NOT EXISTS schema_versions ("
                           " component TEXT PRIMARY KEY,"
                           " version INTEGER NOT NULL)"}};
}  // namespace

Database::Database(const std::string& location, const Options& options) : postgres_(is_postgres_location(location)) {
    if (options.synchronous != "full" && options.synchronous != "normal") {
        throw DatabaseError("synchronous must be \"full\" or \"normal\"");
    }
    connection_ = postgres_ ? backend::open_postgres(location, options) : backend::open_sqlite(location, options);
    // Under the write lock: servers starting together on one database make it once.
    Transaction transaction(*this);
    connection_->run_schema(versions.steps[0]);
    transaction.commit();
}

Database::~Database() = default;

void Database::on_reconnect(std::function<void()> action) { connection_->on_reopen(std::move(action)); }

Statement Database::prepare(std::string_view sql) {
    return Statement(remembered(connection_->prepare(sql), memo_, statement_kind(sql)));
}

void Database::restore_from(const std::filesystem::path& file) {
    if (depth_ > 0) throw std::logic_error("Database::restore_from with a transaction open");
    memo_.forget();
    connection_->restore_from(file);
}

int Database::schema_version(std::string_view component) {
    Statement select = prepare("SELECT version FROM schema_versions WHERE component = ?1");
    return static_cast<int>(select.first_integer({component}).value_or(0));
}

void Database::migrate(const Schema& schema) {
    const int known = static_cast<int>(schema.steps.size());
    Statement record = prepare(
        "INSERT INTO schema_versions (component, version) VALUES (?1, ?2)"
        " ON CONFLICT (component) DO UPDATE SET version = excluded.version");
    while (true) {
        // The stored version is read again under each step's lock: another server may
        // have applied the step meanwhile.
        Transaction step(*this);
        const int stored = schema_version(schema.component);
        if (stored > known) {
            throw DatabaseError("the tables of \"" + schema.component + "\" are at version " + std::to_string(stored) +
                                ", newer than this server knows (" + std::to_string(known) + ")");
        }
        if (stored >= known) return;
        const int version = stored + 1;
        memo_.forget();
        connection_->run_schema(schema.steps[static_cast<std::size_t>(version - 1)]);
        record.execute({std::string_view(schema.component), std::int64_t{version}});
        step.commit();
    }
}

Database::RememberReads::RememberReads(Database& db, ReadMemo::Plan& plan) : memo_(db.memo_), recording_(true) {
    memo_.enter();
    recorded_before_ = memo_.start_recording(plan, *db.connection_);
}

Database::RememberReads::~RememberReads() {
    if (recording_) memo_.stop_recording(recorded_before_);
    memo_.leave();
}

void Database::after_commit(std::function<void()> action) {
    if (depth_ == 0) return action();
    after_commit_.push_back(std::move(action));
}

void Database::retry_conflicts(const std::function<void()>& attempt, const std::function<void()>& forget,
                               const std::function<void()>& settled, int attempts) {
    if (serializable_ || depth_ > 0) return attempt();
    serializable_ = true;
    settled_ = &settled;
    struct Leave {
        Database& db;
        ~Leave() {
            db.serializable_ = false;
            db.settled_ = nullptr;
        }
    } leave{*this};
    for (int run = 1;; ++run) {
        commits_ = 0;
        try {
            attempt();
            return;
        } catch (const WriteConflict&) {
            // Its transaction is rolled back; with none committed the run left nothing behind.
            if (commits_ > 0 || run >= attempts) {
                ++conflicts_failed_;
                throw;
            }
            ++conflicts_retried_;
            forget();
        }
    }
}

// Transaction

Transaction::Transaction(Database& db, Writer writer)
    : db_(db),
      depth_(db.depth_),
      actions_at_start_(db.after_commit_.size()),
      began_(std::chrono::steady_clock::now()),
      unwinding_at_start_(std::uncaught_exceptions()) {
    // What a transaction reads is its own: under its lock or SERIALIZABLE, not before. A
    // savepoint changes no row, so what was read inside the transaction still stands.
    if (depth_ == 0) db_.memo_.forget();
    try {
        if (depth_ == 0 && db_.serializable_ && writer == Writer::as_caller) {
            db_.connection_->begin_serializable();
            serializable_ = true;
        } else if (depth_ == 0) {
            db_.connection_->begin();
        } else {
            db_.connection_->savepoint(depth_);
        }
    } catch (...) {
        observe(Database::End::failed);
        throw;
    }
    ++db_.depth_;
}

Transaction::~Transaction() {
    if (!open_) return;
    roll_back();
    observe(std::uncaught_exceptions() > unwinding_at_start_ ? Database::End::failed : Database::End::rolled_back);
}

void Transaction::commit() {
    if (!open_) throw std::logic_error("transaction ended twice");
    if (db_.depth_ != depth_ + 1) throw std::logic_error("a transaction ended before the one nested in it");
    if (depth_ == 0) db_.memo_.forget();  // others may write once it ends
    try {
        if (depth_ == 0) {
            db_.connection_->commit();
        } else {
            db_.connection_->release(depth_);
        }
    } catch (...) {
        // A commit that fails leaves nothing open.
        roll_back();
        observe(Database::End::failed);
        throw;
    }
    open_ = false;
    --db_.depth_;
    observe(Database::End::committed);
    if (depth_ > 0) return;
    if (serializable_ && ++db_.commits_ == 1 && db_.settled_ && *db_.settled_) (*db_.settled_)();
    // Actions may write in transactions of their own: take them out first.
    for (auto& action : std::exchange(db_.after_commit_, {})) action();
}

void Transaction::roll_back() noexcept {
    db_.memo_.forget();  // rows read since it began may be taken back
    if (depth_ == 0) {
        db_.connection_->rollback();
    } else {
        db_.connection_->rollback_to(depth_);
    }
    db_.after_commit_.resize(std::min(db_.after_commit_.size(), actions_at_start_));
    db_.depth_ = depth_;
    open_ = false;
}

void Transaction::observe(Database::End end) {
    if (depth_ == 0 && db_.observer_) db_.observer_(std::chrono::steady_clock::now() - began_, end);
}

}  // namespace pq::server
