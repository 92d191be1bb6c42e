#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace pq::server {

/// What each database engine gives the storage interface (`database.hpp`), which is the
/// only user: stores never see which engine runs.
namespace backend {

using Value = std::variant<std::int64_t, std::string_view, std::nullptr_t>;

/// A prepared statement together with its one open result: a statement is run, its rows
/// read, then `reset` before it runs again.
class Statement {
public:
    virtual ~Statement() = default;
    /// Binds `values` to the first, second, ... placeholder and starts the statement.
    virtual void run(std::span<const Value> values) = 0;
    /// Steps to the next row; false when there is none.
    virtual bool next() = 0;
    /// The current row's column as an integer (0 for NULL) or text ("" for NULL).
    virtual std::int64_t integer(int column) const = 0;
    virtual std::string text(int column) const = 0;
    /// Whether the current row's column is NULL, where 0 or "" would be a value.
    virtual bool is_null(int column) const = 0;
    /// Columns of the current run's rows.
    virtual int columns() const = 0;
    /// Rows changed by the last run, once its rows are read.
    virtual int changes() const = 0;
    /// Ends the current run, so no read snapshot outlives its command.
    virtual void reset() = 0;
};

/// One cell of a row read, as integer, text and whether it is NULL.
struct Cell {
    std::int64_t integer = 0;
    std::string text;
    bool null = false;
};

/// A read asked for ahead of its use, with the rows it gave once read.
struct AheadRead {
    Statement* statement;
    std::span<const Value> values;
    std::vector<std::vector<Cell>> rows;
    bool read = false;
};

class Connection {
public:
    virtual ~Connection() = default;
    virtual std::unique_ptr<Statement> prepare(std::string_view sql) = 0;
    /// Runs one or more statements of a migration step, without values.
    virtual void run_schema(std::string_view sql) = 0;
    /// Replaces the rows of every table of the SQLite file `file` with that file's;
    /// statements prepared stay usable. SQLite only.
    virtual void restore_from(const std::filesystem::path& file) = 0;
    /// A transaction that writes: serialised with every other writer of the database,
    /// whichever process holds it, so it reads what it then changes without a race.
    virtual void begin() = 0;
    /// A writer that waits only for writers of the same rows: whichever of two that
    /// conflict commits second fails with `WriteConflict` and must run again. Engines with
    /// one writer at a time begin as `begin` does.
    virtual void begin_serializable() { begin(); }
    virtual void commit() = 0;
    /// Never throws: it runs on the way out of a failed command.
    virtual void rollback() noexcept = 0;
    /// A transaction inside the open one (`depth` 1, 2, ...): kept or taken back alone.
    virtual void savepoint(int depth) = 0;
    virtual void release(int depth) = 0;
    /// Takes back what was written since the savepoint of `depth` and ends it; never throws.
    virtual void rollback_to(int depth) noexcept = 0;
    /// Reads as many of `reads` as it can in one exchange with the database, marking those
    /// read; a failure leaves the open transaction as it was. Engines where a read costs
    /// no round trip read none.
    virtual void read_ahead(std::span<AheadRead> reads) { (void)reads; }
    /// Runs `action` each time the connection has been opened again after a drop.
    virtual void on_reopen(std::function<void()> action) { (void)action; }
};

/// "SAVEPOINT level_2" and the like: the savepoint of a nested transaction is named by its depth.
inline std::string savepoint_sql(std::string_view verb, int depth) {
    return std::string(verb) + "level_" + std::to_string(depth);
}

}  // namespace backend
}  // namespace pq::server
