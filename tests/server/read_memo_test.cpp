/*
 * Checks how a database connection may answer repeated reads from memory, and when it must ask
 * again. Statements are first sorted by their SQL into plain reads, with the tables they read, and
 * writes, with the table they touch; a remembered result is then dropped once its table may have
 * changed. Remembering lasts only as long as a RememberReads object lives, and a plan carried from
 * one such scope to the next lets known reads run ahead of their use. The tests make memory
 * visible by changing rows through a second connection, whose writes the first cannot notice.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "server/storage/database.hpp"
#include "server/storage/read_memo.hpp"
#include "support/temp_folder.hpp"
#include "support/test_database.hpp"

namespace pq::server {
namespace {

using pq::test::TempFolder;
using testing::test_database;
using testing::test_postgres;

TEST(ReadMemo, TellsPlainReadsAndTheTablesWritesTouch) {
    using Tables = std::vector<std::string>;
    // Table names are expected in upper case however the SQL spells them. An empty `writes` means
    // that no single table can be named, which covers reads as well as deletes. A comma join is
    // turned down as a plain read although it only reads, and a FROM inside a quoted string names
    // no table.
    const struct {
        const char* sql;
        bool plain_read;
        Tables reads;
        const char* writes;
    } cases[] = {
        {"SELECT gold FROM wallets WHERE player_id = ?1", true, {"WALLETS"}, ""},
        {"select a.x from accounts a join heroes h on h.player_id = a.id", true, {"ACCOUNTS", "HEROES"}, ""},
        {"SELECT (SELECT day FROM daily_claims WHERE player_id = ?1), (SELECT 1 FROM mail)", true,
         {"DAILY_CLAIMS", "MAIL"}, ""},
        {"SELECT text FROM notes WHERE text = 'FROM secret, x'", true, {"NOTES"}, ""},
        // Reads that must go to the database each time.
        {"SELECT 1 FROM wallets WHERE player_id = ?1 FOR UPDATE", false, {}, ""},
        {"SELECT pg_advisory_xact_lock(1, 2)", false, {}, ""},
        {"SELECT nextval('ids')", false, {}, ""},
        {"SELECT a.id FROM accounts a, heroes h", false, {}, ""},
        {"SELECT 1", false, {}, ""},
        // Writes: one table, or unknown (a delete may cascade).
        {"INSERT INTO items (player_id) VALUES (?1) ON CONFLICT DO NOTHING", false, {}, "ITEMS"},
        {"UPDATE wallets SET gold = ?2 WHERE player_id = ?1", false, {}, "WALLETS"},
        {"DELETE FROM skins WHERE id = ?1", false, {}, ""},
        {"WITH x AS (DELETE FROM mail RETURNING id) SELECT id FROM x", false, {}, ""},
    };
    for (const auto& c : cases) {
        const StatementKind kind = statement_kind(c.sql);
        EXPECT_EQ(kind.plain_read, c.plain_read) << c.sql;
        // The table list is compared for plain reads alone, since the other rows leave it empty
        // without claiming anything about it.
        if (c.plain_read) {
            EXPECT_EQ(kind.reads, c.reads) << c.sql;
        }
        EXPECT_EQ(kind.writes, c.writes) << c.sql;
    }
}

// `text` may be null so that a remembered null can be checked, and `other` exists to be written
// without touching `notes`.
const Schema tables{"memo",
                    {"CREATE TABLE notes (id INTEGER PRIMARY KEY, text TEXT, stars INTEGER NOT NULL);"
                     "CREATE TABLE other (id INTEGER PRIMARY KEY)"}};

// Members are initialised in the order they are declared, and that order matters: the folder and
// location come before the connections, and the tables are created before any statement naming
// them is prepared.
struct Fixture {
    TempFolder folder;
    std::string location = test_database(folder.path());
    Database db{location, {}};
    Database elsewhere{location, {}};  ///< another server's connection, changing rows unseen
    // The comma expression runs the migration for its effect and yields true, which gives it a
    // place among the member initialisers, ahead of the statements below.
    bool migrated = (db.migrate(tables), true);
    Statement read = db.prepare("SELECT text, stars FROM notes WHERE id = ?1");
    Statement write = db.prepare("UPDATE notes SET stars = ?2 WHERE id = ?1");
    Statement write_other = db.prepare("INSERT INTO other (id) VALUES (?1)");
    Statement write_elsewhere = elsewhere.prepare("UPDATE notes SET stars = ?2 WHERE id = ?1");

    Fixture() {
        Statement insert = db.prepare("INSERT INTO notes (id, text, stars) VALUES (?1, ?2, ?3)");
        insert.execute({std::int64_t{1}, "one", std::int64_t{1}});
        insert.execute({std::int64_t{2}, nullptr, std::int64_t{2}});
    }
};

TEST(ReadMemo, ARememberedReadIsAnsweredFromMemoryUntilSomethingItReadsMayHaveChanged) {
    Fixture f;
    // Returns -1 when the row is missing, a value no test stores, so a lost row cannot pass for a
    // star count.
    const auto stars = [&f] {
        Rows rows = f.read.query({std::int64_t{1}});
        return rows.next() ? rows.integer(1) : -1;
    };
    {
        Database::RememberReads remember(f.db);
        EXPECT_EQ(stars(), 1);
        // Memory still holds 1 while the database now holds 5. An answer of 1 therefore proves
        // that no query was sent.
        f.write_elsewhere.execute({std::int64_t{1}, std::int64_t{5}});
        EXPECT_EQ(stars(), 1) << "read once in the scope";
        f.write_other.execute({std::int64_t{1}});
        EXPECT_EQ(stars(), 1) << "a write of another table keeps it";
        f.write.execute({std::int64_t{1}, std::int64_t{6}});
        EXPECT_EQ(stars(), 6) << "a write of its table forgets it";
        // Leaves memory at 6 and the database at 7, so the 7 read inside the transaction cannot
        // have come from memory.
        f.write_elsewhere.execute({std::int64_t{1}, std::int64_t{7}});
        {
            Transaction transaction(f.db);  // a transaction reads afresh
            EXPECT_EQ(stars(), 7);
        }
        // The transaction ended without a commit. Had its read of 7 been kept, the next check
        // would see 7 and not 8.
        f.write_elsewhere.execute({std::int64_t{1}, std::int64_t{8}});
        EXPECT_EQ(stars(), 8) << "the rollback forgot it too";
    }
    f.write_elsewhere.execute({std::int64_t{1}, std::int64_t{9}});
    EXPECT_EQ(stars(), 9) << "outside a scope every read goes to the database";
}

TEST(ReadMemo, RememberedRowsReadAsTheDatabaseGaveThemAndStayWholeWhenForgotten) {
    Fixture f;
    // The computed last column checks that a comparison reads back as the integer 0 or 1, from
    // memory as from the database.
    Statement all = f.db.prepare("SELECT id, text, stars, stars > 1 FROM notes ORDER BY id");
    const auto rows_of = [&all] {
        std::vector<std::string> out;
        Rows rows = all.query();
        while (rows.next())
            out.push_back(std::to_string(rows.integer(0)) + (rows.is_null(1) ? "|null|" : "|" + rows.text(1) + "|") +
                          rows.text(2) + "|" + std::to_string(rows.integer(3)));
        return out;
    };
    // Taken before any remembering scope exists, so it is the database's own answer and the
    // yardstick for the next two runs, the first of which fills the memory.
    const std::vector<std::string> fresh = rows_of();
    ASSERT_EQ(fresh, (std::vector<std::string>{"1|one|1|0", "2|null|2|1"}));
    Database::RememberReads remember(f.db);
    EXPECT_EQ(rows_of(), fresh);
    EXPECT_EQ(rows_of(), fresh) << "served from memory";
    // A write for each row read forgets the rows being read; they are still read whole.
    std::vector<std::int64_t> ids;
    // These rows come from memory, and the update in the loop drops that memory after the first
    // row. The open result must keep its rows alive by itself, or the second id would be lost.
    Rows rows = all.query();
    while (rows.next()) {
        ids.push_back(rows.integer(0));
        f.write.execute({rows.integer(0), std::int64_t{3}});
    }
    EXPECT_EQ(ids, (std::vector<std::int64_t>{1, 2}));
}

TEST(ReadMemo, APlanReadsWhatTheLastRunReadAheadOfItsUseAndNeverWithTextInTheSql) {
    Fixture f;
    Statement by_text = f.db.prepare("SELECT stars FROM notes WHERE text = ?1");
    const auto stars_of_one = [&f] {
        Rows rows = f.read.query({std::int64_t{1}});
        return rows.next() ? rows.integer(1) : -1;
    };
    const auto stars_of_text = [&by_text] { return by_text.first_integer({"one"}).value_or(-1); };
    // Declared outside both scopes because it carries what the first one learned into the second.
    ReadMemo::Plan plan;
    {
        Database::RememberReads first(f.db, plan);
        EXPECT_EQ(stars_of_one(), 1);
        EXPECT_EQ(stars_of_text(), 1);
    }
    ASSERT_EQ(plan.size(), 1u) << "the read by text is not planned";
    // Inside a transaction too, as when a win is paid in a commit group (on PostgreSQL only:
    // there the other connection's write waits for no lock).
    for (const bool in_transaction : {false, true}) {
        if (in_transaction && !test_postgres()) continue;
        f.write.execute({std::int64_t{1}, std::int64_t{5}});
        // Optional so that one loop body serves both passes. It is declared before the remembering
        // scope, which therefore ends first.
        std::optional<Transaction> transaction;
        if (in_transaction) transaction.emplace(f.db);
        Database::RememberReads again(f.db, plan);
        // The row was 5 when the scope began and is 6 from here on. On PostgreSQL the planned read
        // has already fetched 5; elsewhere it runs at first use and finds 6. The unplanned read by
        // text finds 6 on both.
        f.write_elsewhere.execute({std::int64_t{1}, std::int64_t{6}});
        // Read ahead at the scope's start where a read costs a round trip.
        EXPECT_EQ(stars_of_one(), test_postgres() ? 5 : 6);
        EXPECT_EQ(stars_of_text(), 6);
        // Running the same read again adds no second entry to the plan.
        EXPECT_EQ(plan.size(), 1u);
        if (transaction) transaction->commit();
    }
}

}  // namespace
}  // namespace pq::server
