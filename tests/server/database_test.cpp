#include <gtest/gtest.h>

#include <stdexcept>

#include "server/storage/account_store.hpp"
#include "server/storage/database.hpp"
#include "server/storage/reward_store.hpp"
#include "server/storage/wallet_store.hpp"
#include "support/temp_folder.hpp"

namespace pq::server {
namespace {

using pq::test::TempFolder;

const Schema notes_v1{"notes", {"CREATE TABLE notes (id INTEGER PRIMARY KEY, text TEXT NOT NULL)"}};
const Schema notes_v2{"notes",
                      {notes_v1.steps[0], "ALTER TABLE notes ADD COLUMN stars INTEGER NOT NULL DEFAULT 0"}};

TEST(Database, MigratesEachComponentOnceAndRefusesANewerFile) {
    TempFolder folder;
    const auto file = folder.path() / "sub" / "db.sqlite3";  // the folder is created too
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
        db.migrate(notes_v2);
        EXPECT_EQ(db.schema_version("notes"), 2);
        Statement select = db.prepare("SELECT text, stars FROM notes");
        Rows rows = select.query();
        ASSERT_TRUE(rows.next());
        EXPECT_EQ(rows.text(0), "kept");
        EXPECT_EQ(rows.integer(1), 0);
    }
    Database db(file, {});
    EXPECT_THROW(db.migrate(notes_v1), DatabaseError);
}

TEST(Database, WhatItCreatesIsReadableByItsOwnerOnly) {
    TempFolder folder;
    const auto file = folder.path() / "data" / "game" / "db.sqlite3";
    Database db(file, {});
    db.migrate(notes_v1);
    db.prepare("INSERT INTO notes (text) VALUES (?1)").execute({"a hash"});  // the journal files exist now

    const auto mode = [](const std::filesystem::path& path) {
        return std::filesystem::status(path).permissions() & std::filesystem::perms::all;
    };
    using std::filesystem::perms;
    EXPECT_EQ(mode(folder.path() / "data"), perms::owner_all);
    EXPECT_EQ(mode(file.parent_path()), perms::owner_all);
    for (const char* suffix : {"", "-wal", "-shm"}) {
        const std::filesystem::path made = file.string() + suffix;
        ASSERT_TRUE(std::filesystem::exists(made)) << made;
        EXPECT_EQ(mode(made), perms::owner_read | perms::owner_write) << made;
    }
}

TEST(Database, AFailedStepOrCommandRollsBackWhole) {
    TempFolder folder;
    Database db(folder.path() / "db.sqlite3", {});
    const Schema broken{"broken", {"CREATE TABLE a (x INTEGER); CREATE TABLE a (y INTEGER)"}};
    EXPECT_THROW(db.migrate(broken), DatabaseError);
    EXPECT_EQ(db.schema_version("broken"), 0);
    EXPECT_THROW(db.prepare("SELECT * FROM a"), DatabaseError);  // the first table went too

    db.migrate(notes_v1);
    Statement insert = db.prepare("INSERT INTO notes (text) VALUES (?1)");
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

TEST(Database, ClientTextIsOnlyEverABoundValue) {
    TempFolder folder;
    Database db(folder.path() / "db.sqlite3", {});
    db.migrate(AccountStore::schema());
    AccountStore accounts(db);
    const std::string hostile = "x'); DROP TABLE accounts; --";
    const auto id = accounts.create(hostile, "hash", hostile, 1, 0);
    ASSERT_TRUE(id);
    EXPECT_FALSE(accounts.create(hostile, "hash", "other", 1, 0));  // the name is taken
    const auto found = accounts.find_by_name(hostile);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->display_name, hostile);
    EXPECT_EQ(found->id, *id);
}

TEST(Stores, WalletsRefuseANegativeBalanceAndDailyClaimsStartAfreshEachDay) {
    TempFolder folder;
    Database db(folder.path() / "db.sqlite3", {});
    for (const Schema* schema : {&AccountStore::schema(), &WalletStore::schema(), &RewardStore::schema()}) {
        db.migrate(*schema);
    }
    AccountStore accounts(db);
    WalletStore wallets(db);
    RewardStore rewards(db);
    const PlayerId player = *accounts.create("abc", "hash", "abc", 1, 0);

    EXPECT_EQ(wallets.gold(player), 0);
    EXPECT_EQ(wallets.add_gold(player, 30), 30);
    EXPECT_THROW(wallets.add_gold(player, -31), ConstraintViolation);
    EXPECT_EQ(wallets.gold(player), 30);
    EXPECT_THROW(wallets.add_gold(player + 1, 5), ConstraintViolation);  // no such account

    rewards.claim_bonus(player, 100, 1);
    EXPECT_TRUE(rewards.claims(player, 100).bonus_claimed);
    EXPECT_EQ(rewards.claims(player, 100).ad_views_used, 1);
    EXPECT_FALSE(rewards.claims(player, 101).bonus_claimed);
    rewards.claim_bonus(player, 101, 0);
    EXPECT_EQ(rewards.claims(player, 101).ad_views_used, 0);
    EXPECT_FALSE(rewards.member_until(player));
    rewards.set_member_until(player, 500);
    EXPECT_EQ(rewards.member_until(player), 500);
}

}  // namespace
}  // namespace pq::server
