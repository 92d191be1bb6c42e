#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "server/storage/database_backend.hpp"

namespace pq::server {

/// The rows of reads already made, kept while a piece of work that reads the same rows
/// again and again runs (staging a battle reads a player's account a dozen times), so
/// each is asked of the database once: on PostgreSQL each read is a round trip the game
/// loop waits for.
///
/// Only while `remembering()`. A write forgets the reads of its table (of every table
/// when it is not plain which), a transaction's beginning and end forget everything, so
/// a remembered read always gives what reading again would give on this connection.
class ReadMemo {
public:
    using Cell = backend::Cell;
    struct Table {
        std::vector<std::vector<Cell>> rows;
        int changes = 0;
    };

    bool remembering() const { return scopes_ > 0; }
    void enter() { ++scopes_; }
    void leave() {
        if (--scopes_ == 0) forget();
    }

    /// The rows remembered for `statement` run with `key`, if any. Shared, so rows being
    /// read stay whole when the memo forgets meanwhile (a write made per row read).
    std::shared_ptr<const Table> shared(std::uint64_t statement, const std::string& key) const;
    std::shared_ptr<const Table> keep(std::uint64_t statement, std::string key, Table table);
    void forget() { tables_.clear(); }
    /// Forgets the reads of statements that read `table`.
    void forget_table(const std::string& table);

    /// A read statement's name in the memo, with the tables it reads; and its end.
    std::uint64_t add_reader(backend::Statement& statement, std::vector<std::string> tables);
    void remove_reader(std::uint64_t statement) { readers_.erase(statement); }

    /// The reads a piece of work made last time, to be read together before it runs
    /// again: the same player's battle reads the same rows each time. Only reads whose
    /// values are numbers are kept (text from a client is never written into SQL).
    struct PlannedRead {
        std::uint64_t statement;
        std::vector<backend::Value> values;  ///< numbers and NULLs only
        std::string key;
    };
    using Plan = std::vector<PlannedRead>;

    /// Reads what `plan` holds in one exchange, then records into it what is read from
    /// now until `stop_recording` (which gives back the plan recorded before).
    Plan* start_recording(Plan& plan, backend::Connection& connection);
    void stop_recording(Plan* before) { recording_ = before; }
    /// Notes a plain read run while remembering, for the plan being recorded.
    void note_read(std::uint64_t statement, std::span<const backend::Value> values, const std::string& key);

    /// The values as one key: each with its kind, so 1 and "1" differ.
    static std::string key_of(std::span<const backend::Value> values);

private:
    int scopes_ = 0;
    std::uint64_t statements_ = 0;
    std::map<std::pair<std::uint64_t, std::string>, std::shared_ptr<const Table>> tables_;
    struct Reader {
        backend::Statement* statement;
        std::vector<std::string> tables;  ///< what it reads
    };
    std::map<std::uint64_t, Reader> readers_;
    Plan* recording_ = nullptr;
};

/// What a statement does, as far as the memo is concerned.
struct StatementKind {
    /// A SELECT that takes no row lock and calls nothing with an effect, with the tables
    /// it reads; anything else is a write.
    bool plain_read = false;
    std::vector<std::string> reads;
    /// The one table an INSERT or UPDATE writes; empty when it may be any (a DELETE may
    /// cascade), so every remembered read is forgotten.
    std::string writes;
};
StatementKind statement_kind(std::string_view sql);

/// A statement run through the connection's memo: a plain read while the memo remembers
/// is answered from it when it can be, anything else goes to the database and, when it
/// writes, makes the memo forget.
std::unique_ptr<backend::Statement> remembered(std::unique_ptr<backend::Statement> statement, ReadMemo& memo,
                                               StatementKind kind);

}  // namespace pq::server
