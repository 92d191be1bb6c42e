/*
 * Answers repeated reads from memory while the memo is remembering, and can fetch the reads of an
 * earlier run ahead of their use. statement_kind() sorts SQL into plain reads, whose tables it
 * lists, and everything else; remembered() wraps a statement so that its runs go through the memo.
 * A plain read looks for its rows under its id and bound values and asks the database only on a
 * miss. Any other statement first drops the rows it may change, or all rows when its table is
 * unknown.
 */
#include "server/storage/read_memo.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <iterator>

namespace pq::server {

std::shared_ptr<const ReadMemo::Table> ReadMemo::shared(std::uint64_t statement, const std::string& key) const {
    const auto found = tables_.find({statement, key});
    return found != tables_.end() ? found->second : nullptr;
}

// The rows are shared and constant, so a statement still stepping through them keeps them alive
// after the memo replaces or drops the entry.
std::shared_ptr<const ReadMemo::Table> ReadMemo::keep(std::uint64_t statement, std::string key, Table table) {
    auto kept = std::make_shared<const Table>(std::move(table));
    tables_[{statement, std::move(key)}] = kept;
    return kept;
}

// Different values must never give the same key, or a read would get another's rows. Numbers end
// in a semicolon and texts carry their length: 7 and "ab" give "i7;s2:ab", while 1, 2 and 12 give
// "i1;i2;" and "i12;".
std::string ReadMemo::key_of(std::span<const backend::Value> values) {
    std::string key;
    for (const backend::Value& value : values) {
        if (const auto* number = std::get_if<std::int64_t>(&value)) {
            key += 'i';
            key += std::to_string(*number);
            key += ';';
        } else if (const auto* text = std::get_if<std::string_view>(&value)) {
            key += 's';
            key += std::to_string(text->size());
            key += ':';
            key += *text;
        } else {
            key += 'n';
        }
    }
    return key;
}

// Compares names exactly; both sides come from tokens() in upper case. Rows whose reader is no
// longer registered are dropped too, as their tables are unknown.
void ReadMemo::forget_table(const std::string& table) {
    for (auto entry = tables_.begin(); entry != tables_.end();) {
        const auto reader = readers_.find(entry->first.first);
        const auto& tables = reader != readers_.end() ? reader->second.tables : std::vector<std::string>{};
        const bool reads_it =
            reader == readers_.end() || std::find(tables.begin(), tables.end(), table) != tables.end();
        entry = reads_it ? tables_.erase(entry) : std::next(entry);
    }
}

// The memo keeps a bare pointer to the statement for reading ahead, so the reader must be removed
// before the statement is destroyed.
std::uint64_t ReadMemo::add_reader(backend::Statement& statement, std::vector<std::string> tables) {
    readers_.emplace(++statements_, Reader{&statement, std::move(tables)});
    return statements_;
}

// Fetches what the plan noted last time, then empties it and records into it anew. Reads already
// in memory or of statements since removed are skipped. The result is the plan recorded into
// before, so a caller can put it back; the new plan must live as long as it is being recorded.
ReadMemo::Plan* ReadMemo::start_recording(Plan& plan, backend::Connection& connection) {
    std::vector<backend::AheadRead> reads;
    std::vector<const PlannedRead*> planned;
    for (const PlannedRead& read : plan) {
        const auto reader = readers_.find(read.statement);
        if (reader == readers_.end() || tables_.contains({read.statement, read.key})) continue;
        reads.push_back({reader->second.statement, read.values, {}, false});
        planned.push_back(&read);
    }
    if (!reads.empty()) connection.read_ahead(reads);
    for (std::size_t i = 0; i < reads.size(); ++i) {
        // A read that was not carried out ahead is left out and goes to the database when its
        // statement runs.
        if (!reads[i].read) continue;
        // Counted before the rows are moved into the table.
        const int count = static_cast<int>(reads[i].rows.size());
        keep(planned[i]->statement, planned[i]->key, Table{std::move(reads[i].rows), count});
    }
    // Only now may the plan be emptied: the planned pointers used above point into it.
    plan.clear();
    return std::exchange(recording_, &plan);
}

void ReadMemo::note_read(std::uint64_t statement, std::span<const backend::Value> values, const std::string& key) {
    if (!recording_) return;
    // A text value is only a view of the caller's characters, which may be gone when the plan is
    // used, so such reads are not planned.
    for (const backend::Value& value : values)
        if (std::holds_alternative<std::string_view>(value)) return;
    for (const PlannedRead& read : *recording_)
        if (read.statement == statement && read.key == key) return;
    recording_->push_back({statement, {values.begin(), values.end()}, key});
}

namespace {

/// The words and signs of SQL, words in upper case; quoted text is left out.
std::vector<std::string> tokens(std::string_view sql) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < sql.size();) {
        const unsigned char c = static_cast<unsigned char>(sql[i]);
        if (std::isspace(c)) {
            ++i;
        } else if (c == '\'') {
            // A doubled quote inside a text ends one skip and starts the next, so 'it''s' leaves
            // no token. An unclosed quote skips the rest.
            const std::size_t close = sql.find('\'', i + 1);
            i = close == std::string_view::npos ? sql.size() : close + 1;
        } else if (std::isalnum(c) || c == '_' || c == '"') {
            std::string word;
            // Dots stay in the word, so a.id becomes the one token A.ID and cannot pass for a
            // table and its alias.
            while (i < sql.size() && (std::isalnum(static_cast<unsigned char>(sql[i])) || sql[i] == '_' || sql[i] == '"' ||
                                      sql[i] == '.'))
                word += static_cast<char>(std::toupper(static_cast<unsigned char>(sql[i++])));
            out.push_back(std::move(word));
        } else {
            out.emplace_back(1, static_cast<char>(c));
            ++i;
        }
    }
    return out;
}

bool is_name(const std::string& token) {
    return !token.empty() && (std::isalpha(static_cast<unsigned char>(token[0])) || token[0] == '_');
}

// Tells an alias after a table name from the keyword that starts the next part. The list is in
// upper case, as the tokens are.
bool is_clause(const std::string& token) {
    static const std::array<std::string_view, 14> clauses{"WHERE", "JOIN",  "LEFT",  "RIGHT", "INNER",  "CROSS", "ON",
                                                          "ORDER", "GROUP", "LIMIT", "UNION", "OFFSET", "HAVING", "FOR"};
    return std::find(clauses.begin(), clauses.end(), token) != clauses.end();
}

}  // namespace

StatementKind statement_kind(std::string_view sql) {
    const std::vector<std::string> words = tokens(sql);
    StatementKind kind;
    std::size_t first = 0;
    while (first < words.size() && words[first] == "(") ++first;
    if (first == words.size()) return kind;
    if (words[first] == "SELECT") {
        // Row locks and calls with an effect are not reads to answer twice from memory.
        constexpr std::array<std::string_view, 6> effects{"NEXTVAL", "SETVAL", "SET_CONFIG", "RANDOM", "NOW", "FOR"};
        for (std::size_t i = first; i < words.size(); ++i) {
            const std::string& word = words[i];
            if (std::find(effects.begin(), effects.end(), word) != effects.end() || word.starts_with("PG_")) return {};
            if (word != "FROM" && word != "JOIN") continue;
            if (i + 1 >= words.size() || words[i + 1] == "(") continue;  // a subquery names its own
            if (!is_name(words[i + 1])) return {};
            // For "FROM wallets w JOIN accounts a" this collects WALLETS and ACCOUNTS; a write to
            // either drops the remembered rows.
            kind.reads.push_back(words[i + 1]);
            // A second table after a comma would be read unnoticed: such a read is not remembered.
            std::size_t after = i + 2;
            if (after < words.size() && is_name(words[after]) && !is_clause(words[after])) ++after;
            if (after < words.size() && words[after] == ",") return {};
        }
        // A SELECT that names no table is not remembered, since no write could be matched to it.
        kind.plain_read = !kind.reads.empty();
        return kind;
    }
    if (words[first] == "INSERT" && first + 2 < words.size() && words[first + 1] == "INTO") kind.writes = words[first + 2];
    if (words[first] == "UPDATE" && first + 1 < words.size()) kind.writes = words[first + 1];
    // An empty name means the table is unknown, as for DELETE or a name in double quotes, and
    // makes the wrapper forget everything.
    if (!is_name(kind.writes)) kind.writes.clear();
    return kind;
}

namespace {

class RememberedStatement final : public backend::Statement {
public:
    RememberedStatement(std::unique_ptr<backend::Statement> inner, ReadMemo& memo, StatementKind kind)
        : inner_(std::move(inner)),
          memo_(memo),
          plain_read_(kind.plain_read),
          writes_(std::move(kind.writes)),
          id_(plain_read_ ? memo.add_reader(*inner_, std::move(kind.reads)) : 0) {}
    // Runs before inner_ is destroyed, so the memo does not keep a pointer to a dead statement.
    ~RememberedStatement() override {
        if (plain_read_) memo_.remove_reader(id_);
    }
    RememberedStatement(const RememberedStatement&) = delete;
    RememberedStatement& operator=(const RememberedStatement&) = delete;

    void run(std::span<const backend::Value> values) override {
        reset();
        if (!plain_read_ || !memo_.remembering()) {
            // A write changes what a remembered read of its table would give.
            if (!plain_read_) forget_what_it_writes();
            try {
                inner_->run(values);
            } catch (...) {
                // After a failure it is uncertain what the database holds, so all remembered rows
                // go, not just those of one table.
                memo_.forget();
                throw;
            }
            return;
        }
        std::string key = ReadMemo::key_of(values);
        // Noted before the lookup, so a read answered from memory or fetched ahead enters the new
        // plan too.
        memo_.note_read(id_, values, key);
        table_ = memo_.shared(id_, key);
        if (!table_) table_ = memo_.keep(id_, std::move(key), read_all(values));
    }

    bool next() override {
        if (!table_) return inner_->next();
        // The row starts at -1, so the first call moves to row 0, as stepping a live statement
        // does.
        return ++row_ < static_cast<long>(table_->rows.size());
    }
    std::int64_t integer(int column) const override { return table_ ? cell(column).integer : inner_->integer(column); }
    std::string text(int column) const override { return table_ ? cell(column).text : inner_->text(column); }
    bool is_null(int column) const override { return table_ ? cell(column).null : inner_->is_null(column); }
    int changes() const override { return table_ ? table_->changes : inner_->changes(); }
    int columns() const override { return inner_->columns(); }

    void reset() override {
        inner_->reset();
        table_.reset();
        row_ = -1;
    }

private:
    void forget_what_it_writes() {
        if (writes_.empty()) return memo_.forget();
        memo_.forget_table(writes_);
    }

    const ReadMemo::Cell& cell(int column) const {
        // The checked access throws when a column is read before the first next() or after the
        // last row.
        return table_->rows.at(static_cast<std::size_t>(row_)).at(static_cast<std::size_t>(column));
    }

    // Copies the whole result before the caller sees a row. If any step fails nothing is kept, so
    // a partial result is never served.
    ReadMemo::Table read_all(std::span<const backend::Value> values) {
        ReadMemo::Table table;
        try {
            inner_->run(values);
            while (inner_->next()) {
                auto& row = table.rows.emplace_back();
                const int width = inner_->columns();
                row.reserve(static_cast<std::size_t>(width));
                for (int column = 0; column < width; ++column) {
                    // The type first: SQLite's reads as integer or text may convert the value.
                    const bool null = inner_->is_null(column);
                    const std::int64_t integer = inner_->integer(column);
                    row.push_back({integer, inner_->text(column), null});
                }
            }
            table.changes = inner_->changes();
        } catch (...) {
            inner_->reset();
            memo_.forget();
            throw;
        }
        inner_->reset();
        return table;
    }

    std::unique_ptr<backend::Statement> inner_;
    ReadMemo& memo_;
    const bool plain_read_;
    const std::string writes_;  ///< the one table it writes, if plain
    const std::uint64_t id_;    ///< its name in the memo, when a plain read
    std::shared_ptr<const ReadMemo::Table> table_;  ///< the rows served from memory, if so
    long row_ = -1;
};

}  // namespace

// Takes over the statement but only refers to the memo, which must outlive the wrapper: its
// destructor still calls it.
std::unique_ptr<backend::Statement> remembered(std::unique_ptr<backend::Statement> statement, ReadMemo& memo,
                                               StatementKind kind) {
    return std::make_unique<RememberedStatement>(std::move(statement), memo, std::move(kind));
}

}  // namespace pq::server
