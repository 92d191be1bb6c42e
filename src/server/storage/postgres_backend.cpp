#include "server/storage/postgres_backend.hpp"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <poll.h>
#include <pqxx/pqxx>
#include <vector>

#include "server/storage/sql_dialect.hpp"

namespace pq::server::backend {

namespace {

/// The first key of the world's advisory lock; the second is the schema's, so worlds kept
/// in separate schemas of one database do not wait for each other. It spells "pqwd" for an
/// operator reading pg_locks. A writer that runs alone holds it exclusively; serializable
/// writers share it, so they wait only for each other's rows, never for a lone writer's
/// change half made.
constexpr std::int32_t write_lock_key = 0x70717764;

const std::string world_lock = "(" + std::to_string(write_lock_key) + ", hashtext(current_schema()))";

/// Runs `work`, turning libpqxx's errors into the storage interface's.
template <class Work>
auto translated(std::string_view doing, Work&& work) {
    try {
        return work();
    } catch (const pqxx::serialization_failure& error) {
        throw WriteConflict(std::string(doing) + ": " + error.what());
    } catch (const pqxx::deadlock_detected& error) {
        throw WriteConflict(std::string(doing) + ": " + error.what());
    } catch (const pqxx::integrity_constraint_violation& error) {
        throw ConstraintViolation(std::string(doing) + ": " + error.what());
    } catch (const pqxx::broken_connection& error) {
        throw DatabaseError(std::string(doing) + ": the connection to the database was lost: " + error.what());
    } catch (const pqxx::failure& error) {
        throw DatabaseError(std::string(doing) + ": " + error.what());
    } catch (const pqxx::usage_error& error) {
        throw DatabaseError(std::string(doing) + ": " + error.what());
    }
}

/// A field as an integer: 0 for NULL; comparisons come back as booleans, where SQLite
/// gives 1 and 0.
std::int64_t integer_of(const pqxx::field& field) {
    if (field.is_null()) return 0;
    const char* text = field.c_str();
    if (text[0] == 't' && text[1] == '\0') return 1;
    if (text[0] == 'f' && text[1] == '\0') return 0;
    return std::strtoll(text, nullptr, 10);
}

class PostgresConnection;

class PostgresStatement final : public Statement {
public:
    PostgresStatement(PostgresConnection& connection, std::string name) : connection_(connection), name_(std::move(name)) {}

    void run(std::span<const Value> values) override;

    bool next() override { return ++row_ < static_cast<long>(result_.size()); }

    std::int64_t integer(int column) const override {
        return integer_of(result_[static_cast<pqxx::result::size_type>(row_)][column]);
    }

    std::string text(int column) const override {
        const pqxx::field field = result_[static_cast<pqxx::result::size_type>(row_)][column];
        return field.is_null() ? std::string() : std::string(field.c_str(), field.size());
    }

    bool is_null(int column) const override {
        return result_[static_cast<pqxx::result::size_type>(row_)][column].is_null();
    }

    int columns() const override { return static_cast<int>(result_.columns()); }
    int changes() const override { return static_cast<int>(result_.affected_rows()); }

    void reset() override {
        result_.clear();
        row_ = -1;
    }

    const std::string& name() const { return name_; }

private:
    PostgresConnection& connection_;
    std::string name_;
    pqxx::result result_;
    long row_ = -1;
};

/// One session with the database, opened again when it has dropped (a restart of the
/// database, a terminated backend): the drop is found before the next transaction or
/// statement outside one, which then runs on the new session rather than failing. A
/// drop inside a transaction fails that transaction only; the next one reopens.
class PostgresConnection final : public Connection {
public:
    PostgresConnection(const std::string& url, const Database::Options& options)
        : url_(url),
          settings_("SET client_min_messages = warning;"
                    "SELECT set_config('application_name', '" + std::string(storage_application_name) +
                    " ' || current_schema(), false);"
                    "SET lock_timeout = " + std::to_string(options.busy_timeout_ms) + ";" +
                    (options.synchronous == "full" ? "SET synchronous_commit = on" : "SET synchronous_commit = off")) {
        open();
    }

    std::unique_ptr<Statement> prepare(std::string_view sql) override {
        std::string name = "s" + std::to_string(++statements_);
        std::string translated_sql = sql_dialect::postgres_placeholders(sql);
        if (!in_transaction_) reopen_if_dropped();
        send_held();
        translated("prepare", [&] {
            connection_->prepare(name, translated_sql);
            connection_->prepare_now(name);
        });
        prepared_.emplace_back(name, std::move(translated_sql));
        return std::make_unique<PostgresStatement>(*this, std::move(name));
    }

    void run_schema(std::string_view sql) override {
        if (!in_transaction_) reopen_if_dropped();
        send_held();
        run("migrate", sql_dialect::postgres_schema(sql));
    }
    void restore_from(const std::filesystem::path&) override {
        throw DatabaseError("a PostgreSQL database is not restored from a file");
    }

    void begin() override {
        open_transaction("BEGIN ISOLATION LEVEL READ COMMITTED; SELECT pg_advisory_xact_lock" + world_lock, true);
    }

    /// The shared hold is taken for the session, in a statement of its own ended before
    /// BEGIN, so the transaction's snapshot, taken by its first statement, comes after
    /// every lone writer it waited for. One round trip still.
    void begin_serializable() override {
        open_transaction("SELECT pg_advisory_lock_shared" + world_lock + "; COMMIT; BEGIN ISOLATION LEVEL SERIALIZABLE", false);
        shared_hold_ = true;
    }

    void on_reopen(std::function<void()> action) override { on_reopen_ = std::move(action); }

    void commit() override {
        in_transaction_ = false;
        // Savepoints still held are ended with it, in the same round trip.
        const std::string held = std::exchange(held_, {});
        if (!shared_hold_) return run("commit", held + "COMMIT");
        try {
            run("commit", held + "COMMIT; SELECT pg_advisory_unlock_shared" + world_lock);
            shared_hold_ = false;
        } catch (...) {
            // A refused COMMIT ends the transaction but not the session's hold.
            release_shared_hold();
            throw;
        }
    }

    void rollback() noexcept override {
        held_.clear();
        if (!in_transaction_) return;
        in_transaction_ = false;
        // A lost connection has rolled back on the server already.
        abandon_transaction();
        release_shared_hold();
    }

    /// Savepoints and their ends are held and sent with what comes next (the next
    /// statement's round trip is saved only when several meet, or at the COMMIT); one
    /// that is ended before anything ran inside it is never sent. Until a statement runs,
    /// no savepoint can fail but on a lost connection, which fails the transaction anyway.
    void savepoint(int depth) override { held_ += savepoint_sql("SAVEPOINT ", depth) + "; "; }
    void release(int depth) override {
        const std::string begun = savepoint_sql("SAVEPOINT ", depth) + "; ";
        if (held_.ends_with(begun)) return held_.resize(held_.size() - begun.size());
        held_ += savepoint_sql("RELEASE ", depth) + "; ";
    }
    void rollback_to(int depth) noexcept override {
        if (!in_transaction_) return;
        // Not sent yet: nothing ran since it, so nothing is to be taken back.
        if (const std::size_t begun = held_.rfind(savepoint_sql("SAVEPOINT ", depth) + "; "); begun != std::string::npos) {
            held_.resize(begun);
            return;
        }
        try {
            // Also what brings a transaction an error aborted back to life.
            session().exec(std::exchange(held_, {}) + savepoint_sql("ROLLBACK TO ", depth) + "; " +
                           savepoint_sql("RELEASE ", depth));
        } catch (...) {
            // The connection is lost: the outer transaction fails at its end.
        }
    }

    /// The reads as EXECUTEs of their prepared statements, sent together as one pipeline.
    /// Only numbers and NULLs are written into the SQL; a read with text is left to be
    /// made alone, with its values bound. Any failure leaves them all unread; inside a
    /// transaction they run in a savepoint of their own, so a failure takes nothing with it.
    void read_ahead(std::span<AheadRead> reads) override {
        std::vector<std::pair<AheadRead*, std::string>> queries;
        for (AheadRead& read : reads) {
            const auto* statement = dynamic_cast<const PostgresStatement*>(read.statement);
            if (!statement) continue;
            std::string sql = "EXECUTE " + statement->name();
            bool numbers_only = true;
            for (std::size_t i = 0; i < read.values.size() && numbers_only; ++i) {
                sql += i == 0 ? "(" : ", ";
                if (const auto* number = std::get_if<std::int64_t>(&read.values[i])) {
                    sql += std::to_string(*number);
                } else if (std::holds_alternative<std::nullptr_t>(read.values[i])) {
                    sql += "NULL";
                } else {
                    numbers_only = false;
                }
            }
            if (!numbers_only) continue;
            if (!read.values.empty()) sql += ")";
            queries.emplace_back(&read, std::move(sql));
        }
        if (queries.empty()) return;
        const bool guarded = in_transaction_;
        try {
            if (!guarded) reopen_if_dropped();
            pqxx::pipeline pipeline(session());
            // One statement a query: the pipeline tells results apart by counting them.
            const std::string held = std::exchange(held_, {});
            const auto held_count = std::count(held.begin(), held.end(), ';');
            // Every query kept until `complete`, so all go in one exchange.
            pipeline.retain(static_cast<int>(queries.size() + static_cast<std::size_t>(held_count)) + 2);
            for (std::size_t start = 0, end; start < held.size(); start = end + 2) {
                end = held.find("; ", start);
                pipeline.insert(held.substr(start, end - start));
            }
            if (guarded) pipeline.insert("SAVEPOINT read_ahead");
            std::vector<pqxx::pipeline::query_id> ids;
            for (const auto& [read, sql] : queries) ids.push_back(pipeline.insert(sql));
            if (guarded) pipeline.insert("RELEASE read_ahead");
            pipeline.complete();
            std::vector<std::vector<std::vector<Cell>>> tables;
            for (const pqxx::pipeline::query_id id : ids) {
                const pqxx::result result = pipeline.retrieve(id);
                auto& rows = tables.emplace_back();
                for (const pqxx::row& row : result) {
                    auto& cells = rows.emplace_back();
                    for (const pqxx::field& field : row)
                        cells.push_back({integer_of(field), field.is_null() ? std::string() : std::string(field.c_str(), field.size()),
                                         field.is_null()});
                }
            }
            for (std::size_t i = 0; i < queries.size(); ++i) {
                queries[i].first->rows = std::move(tables[i]);
                queries[i].first->read = true;
            }
        } catch (const std::exception&) {
            // Each is read again when it is asked for, alone, with what that brings.
            if (!guarded) return;
            try {
                session().exec("ROLLBACK TO read_ahead; RELEASE read_ahead");
            } catch (...) {
                // The connection is lost: the transaction fails at its end.
            }
        }
    }

    pqxx::result run_prepared(const std::string& name, std::span<const Value> values) {
        texts_.clear();
        texts_.reserve(values.size());
        pointers_.clear();
        for (const Value& value : values) {
            if (const auto* number = std::get_if<std::int64_t>(&value)) {
                texts_.push_back(std::to_string(*number));
            } else if (const auto* text = std::get_if<std::string_view>(&value)) {
                texts_.emplace_back(*text);
            } else {
                texts_.emplace_back();
            }
        }
        for (std::size_t i = 0; i < values.size(); ++i)
            pointers_.push_back(std::holds_alternative<std::nullptr_t>(values[i]) ? nullptr : texts_[i].c_str());
        if (!in_transaction_) reopen_if_dropped();
        send_held();
        return translated("query", [&] {
            return session().exec_prepared(name, pqxx::prepare::make_dynamic_params(pointers_));
        });
    }

private:
    /// `opens_first`: the SQL opens the transaction before the statement that waits, so
    /// a wait that times out leaves it open and aborted, to be rolled back.
    void open_transaction(const std::string& sql, bool opens_first) {
        reopen_if_dropped();
        try {
            run("begin", sql);
        } catch (const DatabaseError&) {
            // Nothing has been done yet, so a session found dropped only now is reopened
            // and the transaction begun on the new one.
            if (connection_->is_open()) {
                if (opens_first) abandon_transaction();
                throw;
            }
            reopen();
            run("begin", sql);
        }
        in_transaction_ = true;
    }

    void abandon_transaction() noexcept {
        try {
            session().exec("ROLLBACK");
        } catch (...) {
            session_.reset();
        }
    }

    /// Never throws: a session lost meanwhile took its hold with it.
    void release_shared_hold() noexcept {
        if (!shared_hold_) return;
        shared_hold_ = false;
        try {
            session().exec("SELECT pg_advisory_unlock_shared" + world_lock);
        } catch (...) {
            session_.reset();
        }
    }

    void open() {
        connection_ = translated("open " + redacted_location(url_), [&] { return std::make_unique<pqxx::connection>(url_); });
        run("settings", settings_);
    }

    /// Between statements an idle session has nothing to read: the database sends
    /// nothing unasked but when it ends the session (its reason, then the end of the
    /// stream). So unread input is taken for a drop, found without a round trip; at worst
    /// a session is opened again for nothing. A drop that left nothing behind is found
    /// by `begin`, which may retry.
    void reopen_if_dropped() {
        if (!connection_ || !connection_->is_open() || readable(connection_->sock())) reopen();
    }

    static bool readable(int socket) {
        if (socket < 0) return false;
        pollfd wanted{socket, POLLIN, 0};
        return ::poll(&wanted, 1, 0) > 0;
    }

    /// A new session with the same settings and every statement prepared again under
    /// its name, so the statements handed out go on working.
    void reopen() {
        shared_hold_ = false;  // held by the session that ended
        held_.clear();
        session_.reset();
        connection_.reset();
        open();
        translated("prepare again", [&] {
            for (const auto& [name, sql] : prepared_) {
                connection_->prepare(name, sql);
                connection_->prepare_now(name);
            }
        });
        if (on_reopen_) on_reopen_();
    }

    /// Statements run through one autocommit session; BEGIN and COMMIT are plain SQL on
    /// it, so a transaction costs no extra round trips.
    pqxx::nontransaction& session() {
        if (!session_) session_.emplace(*connection_);
        return *session_;
    }

    /// Sends the savepoints held, before a statement that must run inside them.
    void send_held() {
        if (!held_.empty()) run("savepoint", std::exchange(held_, {}));
    }

    void run(std::string_view doing, const std::string& sql) {
        translated(doing, [&] { session().exec(sql); });
    }

    const std::string url_;
    const std::string settings_;  ///< run on every session
    std::unique_ptr<pqxx::connection> connection_;
    std::optional<pqxx::nontransaction> session_;
    std::vector<std::pair<std::string, std::string>> prepared_;  ///< name and SQL, in order
    std::function<void()> on_reopen_;
    int statements_ = 0;
    bool in_transaction_ = false;
    bool shared_hold_ = false;  ///< the world lock held shared by the session, for a serializable writer
    std::string held_;  ///< savepoint statements not sent yet, each ending "; "
    std::vector<std::string> texts_;
    std::vector<const char*> pointers_;
};

void PostgresStatement::run(std::span<const Value> values) {
    reset();
    result_ = connection_.run_prepared(name_, values);
}

}  // namespace

std::unique_ptr<Connection> open_postgres(const std::string& url, const Database::Options& options) {
    return std::make_unique<PostgresConnection>(url, options);
}

}  // namespace pq::server::backend
