/*
 * Runs the storage layer against real databases: schema migration, nested transactions, restoring
 * from a file, the account, wallet and reward stores, and writers racing on separate connections.
 * Where a test suits one engine only, it asks test_postgres and skips itself. The usual order is
 * to migrate a schema, then prepare statements or build stores on that connection, then write
 * inside a Transaction, whose work is lost unless commit is called. Racing writers each hold their
 * own Database on one shared location, and the outcome is judged by what was committed.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "server/storage/account_store.hpp"
#include "server/storage/database.hpp"
#include "server/storage/reward_store.hpp"
#include "server/storage/sql_dialect.hpp"
#include "server/storage/wallet_store.hpp"
#include "support/temp_folder.hpp"
#include "support/test_database.hpp"

namespace pq::server {
namespace {

using pq::test::TempFolder;
using testing::test_database;
using testing::test_postgres;

// The version of a component is the number of its steps that have run: 1 after notes_v1, 2 after
// notes_v2.
const Schema notes_v1{"notes", {"CREATE TABLE notes (id INTEGER PRIMARY KEY, text TEXT NOT NULL)"}};
// Reuses the first step of notes_v1 so that both lists begin alike; a database at version 1 then
// needs only the ALTER.
const Schema notes_v2{"notes",
                      {notes_v1.steps[0], "ALTER TABLE notes ADD COLUMN stars INTEGER NOT NULL DEFAULT 0"}};

TEST(Database, MigratesEachComponentOnceAndRefusesANewerFile) {
    TempFolder folder;
    const std::string file = test_database(folder.path() / "sub");  // the folder is created too
    {
        Database db(file, {});
        db.migrate(notes_v1);
        db.migrate(notes_v1);  // already there: nothing runs twice
        db.prepare("INSERT INTO notes (text) VALUES (?1)").execute({"kept"});
        EXPECT_EQ(db.schema_version("notes"), 1);
        EXPECT_EQ(db.schema_version("other"), 0);
    }
    {
        Database db(file, {});
        // Only the second step may run here: repeating the first would fail, because the notes
        // table already exists.
        db.migrate(notes_v2);
        EXPECT_EQ(db.schema_version("notes"), 2);
        Statement select = db.prepare("SELECT text, stars FROM notes");
        Rows rows = select.query();
        ASSERT_TRUE(rows.next());
        EXPECT_EQ(rows.text(0), "kept");
        // The row was written before the column existed, so its 0 comes from the DEFAULT in the
        // added step.
        EXPECT_EQ(rows.integer(1), 0);
    }
    Database db(file, {});
    // The database stands at version 2 while this schema knows one step, so migrate must throw
    // instead of treating the component as up to date.
    EXPECT_THROW(db.migrate(notes_v1), DatabaseError);
}

TEST(Database, AMemoryDatabaseIsPutBackToAFileRowsAndAllWithItsStatementsKept) {
    if (test_postgres()) GTEST_SKIP() << "restoring from a file is SQLite's";
    const Schema shelves{"shelves",
                         {"CREATE TABLE shelves (id INTEGER PRIMARY KEY, name TEXT NOT NULL);"
                          "CREATE TABLE books (id INTEGER PRIMARY KEY, shelf INTEGER NOT NULL REFERENCES shelves (id))"}};
    TempFolder folder;
    const auto file = folder.path() / "template.sqlite3";
    {
        Database made(file.string(), {});
        made.migrate(shelves);
        made.prepare("INSERT INTO shelves (id, name) VALUES (1, 'kept')").execute();
        made.prepare("INSERT INTO books (shelf) VALUES (1)").execute();
    }
    Database db(":memory:", {});
    db.migrate(shelves);
    // These statements are prepared once, before the first restore, and used again in every round;
    // that is how the test shows that a restore leaves them usable.
    Statement add_shelf = db.prepare("INSERT INTO shelves (name) VALUES (?1)");
    Statement add_book = db.prepare("INSERT INTO books (shelf) VALUES (?1)");
    // Packs both row counts into one number: one shelf and one book give 1 * 10 + 1 = 11, two of
    // each give 22.
    Statement count = db.prepare("SELECT (SELECT count(*) FROM shelves) * 10 + (SELECT count(*) FROM books)");
    for (int round = 0; round < 3; ++round) {
        db.restore_from(file);
        EXPECT_EQ(count.first_integer(), 11) << "round " << round;
        // Writes of every kind, parents and the children that need them, then back again.
        add_shelf.execute({"new"});
        // The new shelf gets id 2, one above the restored shelf 1. That holds in each round only
        // because the restore took the previous shelf 2 away.
        add_book.execute({std::int64_t{2}});
        EXPECT_EQ(count.first_integer(), 22);
    }
    db.restore_from(file);
    db.restore_from(file);  // nothing written between: still the file's rows
    EXPECT_EQ(count.first_integer(), 11);
    // A restore is refused while a transaction is open on the same connection; this one rolls back
    // when the test ends.
    Transaction open(db);
    EXPECT_THROW(db.restore_from(file), std::logic_error);
}

TEST(Database, WhatItCreatesIsReadableByItsOwnerOnly) {
    if (test_postgres()) GTEST_SKIP() << "an SQLite file's modes";
    TempFolder folder;
    const auto file = folder.path() / "data" / "game" / "db.sqlite3";
    Database db(file, {});
    db.migrate(notes_v1);
    db.prepare("INSERT INTO notes (text) VALUES (?1)").execute({"a hash"});  // the journal files exist now

    // perms::all covers the set-id and sticky bits as well as read, write and execute, so the
    // equality checks below fail on any extra bit.
    const auto mode = [](const std::filesystem::path& path) {
        return std::filesystem::status(path).permissions() & std::filesystem::perms::all;
    };
    using std::filesystem::perms;
    EXPECT_EQ(mode(folder.path() / "data"), perms::owner_all);
    EXPECT_EQ(mode(file.parent_path()), perms::owner_all);
    // The empty suffix is the database file itself. SQLite normally removes the other two when the
    // last connection closes, so db must still be open here.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        const std::filesystem::path made = file.string() + suffix;
        ASSERT_TRUE(std::filesystem::exists(made)) << made;
        EXPECT_EQ(mode(made), perms::owner_read | perms::owner_write) << made;
    }
}

TEST(Database, AFailedStepOrCommandRollsBackWhole) {
    TempFolder folder;
    Database db(test_database(folder.path()), {});
    // Both statements form one step, and the second fails because table a exists by then. The
    // failure thus comes after part of the step has taken effect.
    const Schema broken{"broken", {"CREATE TABLE a (x INTEGER); CREATE TABLE a (y INTEGER)"}};
    EXPECT_THROW(db.migrate(broken), DatabaseError);
    EXPECT_EQ(db.schema_version("broken"), 0);
    EXPECT_THROW(db.prepare("SELECT * FROM a"), DatabaseError);  // the first table went too

    db.migrate(notes_v1);
    Statement insert = db.prepare("INSERT INTO notes (text) VALUES (?1)");
    // The exception leaves the block before any commit, so the destructor of transaction undoes
    // the insert during unwinding. The handler is empty because only the rows left behind matter.
    try {
        Transaction transaction(db);
        insert.execute({"lost"});
        throw std::runtime_error("the command fails half-way");
    } catch (const std::runtime_error&) {
    }
    Statement count = db.prepare("SELECT count(*) FROM notes");
    Rows rows = count.query();
    ASSERT_TRUE(rows.next());
    EXPECT_EQ(rows.integer(0), 0);
}

/// The texts of the notes table, in the order written.
std::vector<std::string> note_texts(Database& db) {
    Statement select = db.prepare("SELECT text FROM notes ORDER BY id");
    std::vector<std::string> texts;
    Rows rows = select.query();
    while (rows.next()) texts.push_back(rows.text(0));
    return texts;
}

TEST(Database, ANestedTransactionKeepsOrTakesBackItsOwnWritesAndNobodyIsToldBeforeTheCommit) {
    TempFolder folder;
    Database db(test_database(folder.path()), {});
    db.migrate(notes_v1);
    Statement insert = db.prepare("INSERT INTO notes (text) VALUES (?1)");
    std::vector<std::string> told;
    const auto write = [&](const std::string& text) {
        insert.execute({std::string_view(text)});
        // text is captured by copy because the callback can run after write has returned, when the
        // argument may be gone; told outlives the transactions and is taken by reference.
        db.after_commit([&told, text] { told.push_back(text); });
    };
    using Texts = std::vector<std::string>;
    {
        Transaction outer(db);
        write("outer");
        {
            // Committing this inner transaction only hands its write and its callback to outer:
            // told is still empty when checked below.
            Transaction kept(db);
            write("kept");
            kept.commit();
        }
        try {
            // Leaves by exception without a commit, so its own insert and callback are dropped
            // while those of outer remain.
            Transaction failed(db);
            write("dropped");
            insert.execute({nullptr});  // NOT NULL: on PostgreSQL this aborts the transaction
        } catch (const ConstraintViolation&) {
        }
        write("after");  // the outer transaction is still usable
        EXPECT_TRUE(told.empty());
        outer.commit();
    }
    EXPECT_EQ(told, (Texts{"outer", "kept", "after"}));
    EXPECT_EQ(note_texts(db), (Texts{"outer", "kept", "after"}));

    told.clear();
    {
        Transaction outer(db);
        Transaction inner(db);
        write("gone");
        inner.commit();
    }  // the outer rollback takes the committed inner change with it
    EXPECT_TRUE(told.empty());
    EXPECT_EQ(note_texts(db), (Texts{"outer", "kept", "after"}));
    db.after_commit([&told] { told.push_back("at once"); });  // no transaction open
    EXPECT_EQ(told, (Texts{"at once"}));
}

TEST(Database, ClientTextIsOnlyEverABoundValue) {
    TempFolder folder;
    Database db(test_database(folder.path()), {});
    db.migrate(AccountStore::schema());
    AccountStore accounts(db);
    // Pasted into a quoted SQL literal, this text would close it and start a statement of its own.
    // Read back unchanged, it shows that it travelled as data.
    const std::string hostile = "x'); DROP TABLE accounts; --";
    const auto id = accounts.create(hostile, "hash", hostile, 1, 0);
    ASSERT_TRUE(id);
    EXPECT_FALSE(accounts.create(hostile, "hash", "other", 1, 0));  // the name is taken
    const auto found = accounts.find_by_name(hostile);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->display_name, hostile);
    EXPECT_EQ(found->id, *id);
}

// Names stored before display names were folded into keys: alike ones stay, and no
// newcomer can take one of them.
TEST(Stores, DisplayNamesFromBeforeTheirKeysStayAndBlockAlikeNewOnes) {
    TempFolder folder;
    Database db(test_database(folder.path()), {});
    db.migrate(Schema{"accounts", {AccountStore::schema().steps[0]}});
    // Plain SQL instead of AccountStore::create, because the store would refuse alice beside
    // Alice.
    Statement old = db.prepare(
        "INSERT INTO accounts (name, password_hash, display_name, level, created_at) VALUES (?1, 'h', ?2, 1, 0)");
    for (const char* name : {"Alice", "alice", "Bob"}) old.execute({name, name});
    db.migrate(AccountStore::schema());
    AccountStore accounts(db);
    {
        Transaction transaction(db);
        // Of three keyless accounts two get a key: Alice and Bob. The account alice folds to the
        // same key as Alice, so it is passed over and the result is 2, not 3.
        EXPECT_EQ(AccountStore::fill_missing_keys(db), 2);
        transaction.commit();
    }
    EXPECT_EQ(accounts.find_by_name("alice")->display_name, "alice");
    EXPECT_EQ(AccountStore::fill_missing_keys(db), 0) << "the later alike name stays keyless";
    EXPECT_FALSE(accounts.create("ALICE", "h", "ALICE", 1, 0));
    EXPECT_FALSE(accounts.create("new", "h", "bob", 1, 0));
    const PlayerId second = accounts.find_by_name("alice")->id;
    // Having no key does not exempt this account: its new name is still checked against the keys
    // of others. Carol is free and, once taken, blocks carol as well.
    EXPECT_FALSE(accounts.set_display_name(second, "BOB"));
    EXPECT_TRUE(accounts.set_display_name(second, "Carol"));
    EXPECT_FALSE(accounts.create("carol", "h", "carol", 1, 0));
}

TEST(Stores, WalletsRefuseANegativeBalanceAndDailyClaimsStartAfreshEachDay) {
    TempFolder folder;
    Database db(test_database(folder.path()), {});
    // Accounts come first because the other two stores keep data by player id, and gold for an id
    // without an account is refused.
    for (const Schema* schema : {&AccountStore::schema(), &WalletStore::schema(), &RewardStore::schema()}) {
        db.migrate(*schema);
    }
    AccountStore accounts(db);
    WalletStore wallets(db);
    RewardStore rewards(db);
    const PlayerId player = *accounts.create("abc", "hash", "abc", 1, 0);

    EXPECT_EQ(wallets.gold(player), 0);
    EXPECT_EQ(wallets.add_gold(player, 30), 30);
    // 30 - 31 would leave -1, so the change is refused whole and the balance stays at 30.
    EXPECT_THROW(wallets.add_gold(player, -31), ConstraintViolation);
    EXPECT_EQ(wallets.gold(player), 30);
    EXPECT_THROW(wallets.add_gold(player + 1, 5), ConstraintViolation);  // no such account

    rewards.claim_bonus(player, 100, 1);
    EXPECT_TRUE(rewards.claims(player, 100).bonus_claimed);
    EXPECT_EQ(rewards.claims(player, 100).ad_views_used, 1);
    EXPECT_FALSE(rewards.claims(player, 101).bonus_claimed);
    // Claiming on day 101 with 0 views must show 0: the one view of day 100 must not be carried
    // over.
    rewards.claim_bonus(player, 101, 0);
    EXPECT_EQ(rewards.claims(player, 101).ad_views_used, 0);
    EXPECT_FALSE(rewards.member_until(player));
    rewards.set_member_until(player, 500);
    EXPECT_EQ(rewards.member_until(player), 500);
}

TEST(Stores, AHeldAllowanceIsReadOnceAndFollowsOnlyWhatCommits) {
    TempFolder folder;
    const std::string location = test_database(folder.path());
    Database db(location, {});
    for (const Schema* schema : {&AccountStore::schema(), &RewardStore::schema()}) db.migrate(*schema);
    AccountStore accounts(db);
    RewardStore rewards(db);
    const PlayerId held = *accounts.create("held", "hash", "held", 1, 0);
    const PlayerId other = *accounts.create("other", "hash", "other", 1, 0);
    rewards.hold(held);
    const auto views = [&](PlayerId player, std::int64_t day) { return rewards.allowance(player, day).ad_views_used; };

    // A change read back inside its transaction and then rolled back is not kept.
    {
        // The reads inside the transaction matter: they must show the new values, yet must not
        // leave them in the held copy when the block ends without a commit.
        Transaction transaction(db);
        rewards.claim_bonus(held, 100, 1);
        rewards.set_member_until(held, 900);
        EXPECT_EQ(views(held, 100), 1);
        EXPECT_EQ(rewards.allowance(held, 100).member_until, 900);
    }
    EXPECT_EQ(views(held, 100), 0);
    EXPECT_FALSE(rewards.allowance(held, 100).member_until);

    // A change that commits is seen, also when it was read before the write.
    {
        Transaction transaction(db);
        // This read can put the old 0 in memory before the write; the 1 expected after the commit
        // fails if that 0 survives.
        EXPECT_EQ(views(held, 100), 0);
        rewards.claim_bonus(held, 100, 1);
        transaction.commit();
    }
    EXPECT_EQ(views(held, 100), 1);
    EXPECT_EQ(views(held, 101), 0);  // the next game day starts afresh

    // Held, the allowance comes from memory: a row written behind the store's back
    // (which no server does) is not seen until the player is released.
    {
        Database outside(location, {});
        RewardStore(outside).claim_bonus(held, 100, 5);
        RewardStore(outside).claim_bonus(other, 100, 2);
    }
    EXPECT_EQ(views(held, 100), 1);
    EXPECT_EQ(views(other, 100), 2);  // not held: read each time
    rewards.release(held);
    // Once released, the player is read from the database again: 1 view committed through rewards
    // plus 5 from outside make 6, since claims on one day add up.
    EXPECT_EQ(views(held, 100), 6);
}

TEST(Database, WritersThatReadThenWriteTakeTurnsSoOneOfTwoBuyersWins) {
    // Each buyer reads the stock, then takes it only if there is some: without the write
    // lock both could read 1 and both buy. Two connections, as two servers would hold.
    TempFolder folder;
    const std::string location = test_database(folder.path());
    const Schema stock{"stock", {"CREATE TABLE stock (id INTEGER PRIMARY KEY, left_over INTEGER NOT NULL)"}};
    constexpr int rounds = 40;
    {
        Database db(location, {});
        db.migrate(stock);
        Statement insert = db.prepare("INSERT INTO stock (left_over) VALUES (1)");
        for (int i = 0; i < rounds; ++i) insert.execute();
    }
    // ready holds each thread back until both have opened their connection and prepared their
    // statements, so that they start on row 1 together.
    std::atomic<int> bought{0}, ready{0};
    const auto buyer = [&] {
        Database db(location, {});
        Statement read = db.prepare("SELECT left_over FROM stock WHERE id = ?1");
        Statement take = db.prepare("UPDATE stock SET left_over = ?2 WHERE id = ?1");
        ++ready;
        while (ready.load() < 2) std::this_thread::yield();
        for (std::int64_t id = 1; id <= rounds; ++id) {
            Transaction transaction(db);
            const std::int64_t left = read.first_integer({id}).value_or(0);
            // Leaving through continue destroys the transaction without a commit, which ends it
            // and lets the other buyer go on.
            if (left == 0) continue;
            // Room for the other buyer to read the same row.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            take.execute({id, left - 1});
            transaction.commit();
            ++bought;
        }
    };
    std::thread first(buyer), second(buyer);
    first.join();
    second.join();
    // One unit per row makes 40 sales in all. A higher count would mean a row sold twice, a lower
    // one a row left unsold.
    EXPECT_EQ(bought.load(), rounds);
}

TEST(Database, RepeatableWritersOfOneSlotStillHaveOneWinnerWhateverTheyReadToDecide) {
    // Each claimant reads whether the slot is free, then claims it in a row of its own: no
    // row is written twice, so only the read decides. Alone or serializable with its run
    // made again on a conflict, each slot ends with exactly one owner.
    struct Case {
        const char* name;
        bool first_repeatable;
        bool second_repeatable;
    };
    for (const Case& c : {Case{"both alone", false, false}, Case{"both repeatable", true, true},
                          Case{"one of each", true, false}}) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::string location = test_database(folder.path());
        // There is no unique constraint on slot, so the table itself would accept two owners; only
        // the transactions prevent it.
        const Schema claims{"claims", {"CREATE TABLE claims (slot INTEGER NOT NULL, owner INTEGER NOT NULL)"}};
        { Database(location, {}).migrate(claims); }
        constexpr int slots = 30;
        std::atomic<int> ready{0};
        const auto claimant = [&](int owner, bool repeatable) {
            Database db(location, {});
            Statement taken = db.prepare("SELECT COUNT(*) FROM claims WHERE slot = ?1");
            Statement claim = db.prepare("INSERT INTO claims (slot, owner) VALUES (?1, ?2)");
            ++ready;
            while (ready.load() < 2) std::this_thread::yield();
            for (std::int64_t slot = 1; slot <= slots; ++slot) {
                // The transaction is opened inside the lambda, so a repeated run gets a new one
                // and reads the slot afresh instead of deciding on the lost run's answer.
                const auto attempt = [&] {
                    Transaction transaction(db);
                    if (taken.first_integer({slot}).value_or(0) > 0) return;
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                    claim.execute({slot, std::int64_t{owner}});
                    transaction.commit();
                };
                if (repeatable) {
                    // The second argument does nothing because a claimant keeps nothing in memory
                    // that a lost run would have to undo.
                    db.retry_conflicts(attempt, [] {}, {}, 100);
                } else {
                    attempt();
                }
            }
        };
        std::thread first(claimant, 1, c.first_repeatable), second(claimant, 2, c.second_repeatable);
        first.join();
        second.join();
        Database db(location, {});
        // GROUP BY yields no row for a slot nobody claimed, so checking each row's count would
        // miss it; comparing the number of rows with slots covers that case.
        Statement owners = db.prepare("SELECT slot, COUNT(*) FROM claims GROUP BY slot");
        int slots_claimed = 0;
        for (Rows rows = owners.query(); rows.next(); ++slots_claimed) EXPECT_EQ(rows.integer(1), 1) << "slot " << rows.integer(0);
        EXPECT_EQ(slots_claimed, slots);
    }
}

TEST(Database, RepeatableWritersWaitOnlyForTheirRowsAndALoneWriterForEveryone) {
    if (!test_postgres()) GTEST_SKIP() << "SQLite has one writer at a time";
    TempFolder folder;
    const std::string location = test_database(folder.path());
    const Schema rows_of{"rows_of", {"CREATE TABLE rows_of (id INTEGER PRIMARY KEY, n INTEGER NOT NULL)",
                                     "INSERT INTO rows_of (id, n) VALUES (1, 0), (2, 0)"}};
    { Database(location, {}).migrate(rows_of); }
    // A short wait for locks turns a writer that would wait into one that fails.
    Database first(location, {.busy_timeout_ms = 300}), second(location, {.busy_timeout_ms = 300});
    Statement bump_first = first.prepare("UPDATE rows_of SET n = n + 1 WHERE id = ?1");
    Statement bump_second = second.prepare("UPDATE rows_of SET n = n + 1 WHERE id = ?1");
    Statement read_second = second.prepare("SELECT n FROM rows_of WHERE id = ?1");

    // Everything here runs on one thread: while second waits, first cannot move on to its commit.
    // Only the 300 ms limit ends such a wait, and it does so with an error.
    first.retry_conflicts([&] {
        Transaction open(first);
        bump_first.execute({std::int64_t{1}});
        // Another row, while the first stays open: no wait.
        second.retry_conflicts([&] {
            Transaction other(second);
            bump_second.execute({std::int64_t{2}});
            other.commit();
        }, [] {});
        // A writer running alone waits for every open one, so here it gives up.
        EXPECT_THROW(
            {
                Transaction alone(second);
                bump_second.execute({std::int64_t{2}});
                alone.commit();
            },
            DatabaseError);
        open.commit();
    }, [] {});
    EXPECT_EQ(read_second.first_integer({std::int64_t{1}}), 1);
    EXPECT_EQ(read_second.first_integer({std::int64_t{2}}), 1);
}

TEST(Database, ARunLostToAConflictIsMadeAgainOnlyWhileNothingOfItCommitted) {
    if (!test_postgres()) GTEST_SKIP() << "SQLite's writers never conflict";
    TempFolder folder;
    const std::string location = test_database(folder.path());
    const Schema rows_of{"rows_of", {"CREATE TABLE rows_of (id INTEGER PRIMARY KEY, n INTEGER NOT NULL)",
                                     "INSERT INTO rows_of (id, n) VALUES (1, 0), (2, 0)"}};
    { Database(location, {}).migrate(rows_of); }
    Database db(location, {}), rival(location, {});
    Statement read = db.prepare("SELECT n FROM rows_of WHERE id = ?1");
    Statement write = db.prepare("UPDATE rows_of SET n = ?2 WHERE id = ?1");
    Statement rival_bump = rival.prepare("UPDATE rows_of SET n = n + 10 WHERE id = ?1");
    // Between the run's read and its write, the rival changes the row: the run's write would
    // rest on what it read before, so it loses.
    const auto race = [&](std::int64_t id, int& runs) {
        Transaction transaction(db);
        const std::int64_t n = read.first_integer({id}).value_or(0);
        // The rival acts in the first run only; otherwise each repeat would lose in the same way.
        // runs belongs to the caller, so it survives the rollback and counts the runs made.
        if (runs++ == 0) rival_bump.execute({id});
        write.execute({id, n + 1});
        transaction.commit();
    };

    int runs = 0, forgotten = 0;
    db.retry_conflicts([&] { race(1, runs); }, [&] { ++forgotten; });
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(forgotten, 1);
    // Run one read 0 and lost; the rival made it 10; run two read 10 and wrote 11. A stale write
    // would have left 1.
    EXPECT_EQ(read.first_integer({std::int64_t{1}}), 11) << "the second run read the rival's change";
    EXPECT_EQ(db.conflicts_retried(), 1);

    // A run whose first change committed is not made again: that change would be made twice.
    runs = 0;
    forgotten = 0;
    int settled = 0;
    // The first transaction sets row 2 to 5 and commits. race then reads 5, the rival makes it 15,
    // and the write of 6 is refused; since part of the run is already permanent, the conflict
    // reaches the caller as WriteConflict.
    EXPECT_THROW(db.retry_conflicts(
                     [&] {
                         Transaction kept(db);
                         write.execute({std::int64_t{2}, std::int64_t{5}});
                         // The third callback has to run before the after_commit callbacks, so
                         // settled must already be 1 here.
                         db.after_commit([&] { EXPECT_EQ(settled, 1) << "settled before what waits for the commit"; });
                         kept.commit();
                         race(2, runs);
                     },
                     [&] { ++forgotten; }, [&] { ++settled; }),
                 WriteConflict);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(forgotten, 0);
    EXPECT_EQ(settled, 1);
    EXPECT_EQ(read.first_integer({std::int64_t{2}}), 15) << "the kept change and the rival's, nothing of the lost one";
    EXPECT_EQ(db.conflicts_failed(), 1);
}

TEST(SqlDialect, PlaceholdersAndSchemasBecomePostgresOnesOutsideQuotes) {
    // An empty placeholders or schema field means that this rewriting is not checked for the row.
    struct Case {
        std::string_view sql, placeholders, schema;
    };
    // Bare ? marks are numbered in order, while ?12 keeps its number. Quoted text and comments
    // pass through untouched, and the doubled quote in 'it''s ?1' does not end the literal.
    // INTEGER PRIMARY KEY becomes an identity column unless the column references another table;
    // INTEGERS stays because only the whole word matches.
    const Case cases[] = {
        {"SELECT a FROM t WHERE id = ?1 AND b = ?12", "SELECT a FROM t WHERE id = $1 AND b = $12", ""},
        {"INSERT INTO t VALUES (?, ?)", "INSERT INTO t VALUES ($1, $2)", ""},
        {"SELECT '?1' || \"a?\" FROM t -- ?3\nWHERE x = ?2", "SELECT '?1' || \"a?\" FROM t -- ?3\nWHERE x = $2", ""},
        {"SELECT 'it''s ?1', ?1", "SELECT 'it''s ?1', $1", ""},
        {"CREATE TABLE t (id INTEGER PRIMARY KEY, n INTEGER NOT NULL, s TEXT DEFAULT 'INTEGER')", "",
         "CREATE TABLE t (id BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY, n BIGINT NOT NULL,"
         " s TEXT DEFAULT 'INTEGER')"},
        {"CREATE TABLE w (player_id INTEGER PRIMARY KEY REFERENCES accounts (id), points INTEGERS)", "",
         "CREATE TABLE w (player_id BIGINT PRIMARY KEY REFERENCES accounts (id), points INTEGERS)"},
    };
    for (const Case& c : cases) {
        if (!c.placeholders.empty()) {
            EXPECT_EQ(sql_dialect::postgres_placeholders(c.sql), c.placeholders) << c.sql;
        }
        if (!c.schema.empty()) {
            EXPECT_EQ(sql_dialect::postgres_schema(c.sql), c.schema) << c.sql;
        }
    }
}

}  // namespace
}  // namespace pq::server
