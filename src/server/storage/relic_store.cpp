/*
 * Reads and writes a player's swords, impression percents, artifact counts and artifact battle
 * tally, one table for each, through statements the constructor prepares once. Getters turn an
 * absent row into zeros, so nobody has to insert rows for a new player; the first setter call
 * inserts the row and later ones overwrite it. Setters store the value they are given and add
 * nothing to it, so a caller that raises a count reads it first and should do both in one
 * transaction, as none is opened here.
 */
#include "server/storage/relic_store.hpp"

namespace pq::server {

// The schema is built at the first call and lives until the program ends, so the reference stays
// good. Each table refers to accounts, which therefore has to be created earlier.
const Schema& RelicStore::schema() {
    static const Schema relics{
        "relics",
        {
            "CREATE TABLE swords ("
            " player_id INTEGER NOT NULL REFERENCES accounts (id),"
            " sword INTEGER NOT NULL CHECK (sword BETWEEN 0 AND 4),"
            " level INTEGER NOT NULL CHECK (level >= 0),"
            " stars INTEGER NOT NULL CHECK (stars >= 0),"
            " PRIMARY KEY (player_id, sword));"
            "CREATE TABLE impressions ("
            " player_id INTEGER PRIMARY KEY REFERENCES accounts (id),"
            " first INTEGER NOT NULL CHECK (first >= 0),"
            " second INTEGER NOT NULL CHECK (second >= 0),"
            " third INTEGER NOT NULL CHECK (third >= 0),"
            " fourth INTEGER NOT NULL CHECK (fourth >= 0));"
            "CREATE TABLE artifacts ("
            " player_id INTEGER NOT NULL REFERENCES accounts (id),"
            " artifact INTEGER NOT NULL CHECK (artifact >= 0),"
            " count INTEGER NOT NULL CHECK (count >= 0),"
            " PRIMARY KEY (player_id, artifact));"
            "CREATE TABLE artifact_battles ("
            " player_id INTEGER PRIMARY KEY REFERENCES accounts (id),"
            " day INTEGER NOT NULL,"
            " used INTEGER NOT NULL CHECK (used >= 0))",
        },
    };
    return relics;
}

// The tables must exist by now, since SQLite compiles a statement when it is prepared and refuses
// an unknown table. In the upserts, excluded is the row the insert tried to add, so a conflict on
// the key replaces the old values with the new.
RelicStore::RelicStore(Database& db)
    : select_sword_(db.prepare("SELECT level, stars FROM swords WHERE player_id = ?1 AND sword = ?2")),
      select_swords_(db.prepare("SELECT sword, level, stars FROM swords WHERE player_id = ?1")),
      upsert_sword_(db.prepare(
          "INSERT INTO swords (player_id, sword, level, stars) VALUES (?1, ?2, ?3, ?4)"
          " ON CONFLICT (player_id, sword) DO UPDATE SET level = excluded.level, stars = excluded.stars")),
      select_impressions_(
          db.prepare("SELECT first, second, third, fourth FROM impressions WHERE player_id = ?1")),
      upsert_impressions_(db.prepare(
          "INSERT INTO impressions (player_id, first, second, third, fourth) VALUES (?1, ?2, ?3, ?4, ?5)"
          " ON CONFLICT (player_id) DO UPDATE SET first = excluded.first, second = excluded.second,"
          " third = excluded.third, fourth = excluded.fourth")),
      select_artifacts_(db.prepare("SELECT artifact, count FROM artifacts WHERE player_id = ?1")),
      select_artifact_(db.prepare("SELECT count FROM artifacts WHERE player_id = ?1 AND artifact = ?2")),
      upsert_artifact_(db.prepare(
          "INSERT INTO artifacts (player_id, artifact, count) VALUES (?1, ?2, ?3)"
          " ON CONFLICT (player_id, artifact) DO UPDATE SET count = excluded.count")),
      select_battles_(db.prepare("SELECT used FROM artifact_battles WHERE player_id = ?1 AND day = ?2")),
      upsert_battles_(db.prepare(
          "INSERT INTO artifact_battles (player_id, day, used) VALUES (?1, ?2, ?3)"
          " ON CONFLICT (player_id) DO UPDATE SET day = excluded.day, used = excluded.used")) {}

SwordProgress RelicStore::sword(PlayerId player, int sword) {
    Rows rows = select_sword_.query({player, std::int64_t{sword}});
    // No row means level 0 and 0 stars, the defaults of SwordProgress.
    if (!rows.next()) return {};
    return {static_cast<int>(rows.integer(0)), static_cast<int>(rows.integer(1))};
}

// The table's CHECKs are the only range test: a sword outside 0 to 4, or a negative level or star
// count, makes the write fail.
void RelicStore::set_sword(PlayerId player, int sword, SwordProgress progress) {
    upsert_sword_.execute({player, std::int64_t{sword}, std::int64_t{progress.level}, std::int64_t{progress.stars}});
}

std::array<int, 4> RelicStore::impressions(PlayerId player) {
    std::array<int, 4> percents{};
    Rows rows = select_impressions_.query({player});
    if (rows.next())
        for (int i = 0; i < 4; ++i) percents[static_cast<std::size_t>(i)] = static_cast<int>(rows.integer(i));
    // Without a row this is still the zeros it was initialised with.
    return percents;
}

void RelicStore::set_impressions(PlayerId player, const std::array<int, 4>& p) {
    upsert_impressions_.execute({player, std::int64_t{p[0]}, std::int64_t{p[1]}, std::int64_t{p[2]}, std::int64_t{p[3]}});
}

// The result has exactly `count` entries, whatever the table holds; `count` must not be negative,
// as it becomes an unsigned size.
std::vector<SwordProgress> RelicStore::swords(PlayerId player, int count) {
    std::vector<SwordProgress> swords(static_cast<std::size_t>(count));
    Rows rows = select_swords_.query({player});
    while (rows.next()) {
        const auto sword = rows.integer(0);
        // Rows arrive in no set order, so the sword number picks the slot. With a count of 3 and
        // rows for swords 1 and 4, slot 1 is filled, slots 0 and 2 stay at zero and sword 4 is
        // skipped rather than written past the end.
        if (sword >= 0 && sword < count)
            swords[static_cast<std::size_t>(sword)] = {static_cast<int>(rows.integer(1)), static_cast<int>(rows.integer(2))};
    }
    return swords;
}

std::vector<std::int64_t> RelicStore::artifacts(PlayerId player, int count) {
    std::vector<std::int64_t> counts(static_cast<std::size_t>(count), 0);
    Rows rows = select_artifacts_.query({player});
    while (rows.next()) {
        const auto artifact = rows.integer(0);
        // The table sets no upper limit on artifact numbers, so a row at or above `count` is
        // possible and is passed over.
        if (artifact >= 0 && artifact < count) counts[static_cast<std::size_t>(artifact)] = rows.integer(1);
    }
    return counts;
}

std::int64_t RelicStore::artifact(PlayerId player, int artifact) {
    return select_artifact_.first_integer({player, std::int64_t{artifact}}).value_or(0);
}

// A count of 0 leaves a row behind, which reads the same as having none.
void RelicStore::set_artifact(PlayerId player, int artifact, std::int64_t count) {
    upsert_artifact_.execute({player, std::int64_t{artifact}, count});
}

// The day is part of the lookup, so the tally needs no daily reset: with a stored row of day 100
// and 3 used, day 100 gives 3 and day 101 finds nothing and gives 0.
int RelicStore::battles_on(PlayerId player, std::int64_t day) {
    return static_cast<int>(select_battles_.first_integer({player, day}).value_or(0));
}

// The key is the player alone, so writing a day replaces whichever day was stored, even a later
// one.
void RelicStore::set_battles(PlayerId player, std::int64_t day, int used) {
    upsert_battles_.execute({player, day, std::int64_t{used}});
}

}  // namespace pq::server
