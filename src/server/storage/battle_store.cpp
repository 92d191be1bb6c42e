/*
 * Stores the state of hunting, climbs and expeditions per player, the single world boss, and who
 * hit it. The per-player states are read and written whole: a player without a row reads as a
 * default state, and the setters insert or overwrite, so no row has to be created first. Lists of
 * numbers are kept as comma-separated text by `joined_numbers` and `split_numbers`. Boss hits work
 * differently, as the SQL adds each one to what is stored.
 */
#include "server/storage/battle_store.hpp"

#include <charconv>

namespace pq::server {

const Schema& BattleStore::schema() {
    // `climbs` has a row per player and mode, while `CHECK (id = 1)` holds `world_boss` to a
    // single row. `boss_hits` has one row per player, not per hit, and its index serves the search
    // by level. The second step's columns default to 0, so hunters stored before it read as having
    // earned nothing an hour.
    static const Schema battles{
        "battles",
        {
            "CREATE TABLE hunting ("
            " player_id INTEGER PRIMARY KEY REFERENCES accounts (id),"
            " area INTEGER NOT NULL CHECK (area >= 0),"
            " speed INTEGER NOT NULL CHECK (speed >= 1),"
            " rebirths INTEGER NOT NULL CHECK (rebirths >= 0),"
            " rebirth_settings TEXT NOT NULL,"
            " away_since INTEGER NOT NULL DEFAULT 0);"
            "CREATE TABLE climbs ("
            " player_id INTEGER NOT NULL REFERENCES accounts (id),"
            " mode INTEGER NOT NULL,"
            " floor INTEGER NOT NULL CHECK (floor >= 1),"
            " day INTEGER NOT NULL,"
            " attempts INTEGER NOT NULL CHECK (attempts >= 0),"
            " PRIMARY KEY (player_id, mode));"
            "CREATE TABLE expeditions ("
            " player_id INTEGER PRIMARY KEY REFERENCES accounts (id),"
            " effects TEXT NOT NULL,"
            " offer TEXT NOT NULL,"
            " refresh_day INTEGER NOT NULL,"
            " refreshes INTEGER NOT NULL CHECK (refreshes >= 0));"
            "CREATE TABLE world_boss ("
            " id INTEGER PRIMARY KEY CHECK (id = 1),"
            " level INTEGER NOT NULL CHECK (level >= 1),"
            " health INTEGER NOT NULL CHECK (health >= 0),"
            " appears_at INTEGER NOT NULL);"
            "CREATE TABLE boss_hits ("
            " player_id INTEGER PRIMARY KEY REFERENCES accounts (id),"
            " level INTEGER NOT NULL,"
            " damage INTEGER NOT NULL CHECK (damage >= 0),"
            " last_at INTEGER NOT NULL);"
            "CREATE INDEX boss_hits_by_level ON boss_hits (level)",
            // What the hunter's own hunting earned an hour, for the while-you-were-away reward.
            "ALTER TABLE hunting ADD COLUMN away_wins_per_hour INTEGER NOT NULL DEFAULT 0;"
            "ALTER TABLE hunting ADD COLUMN away_experience_per_hour INTEGER NOT NULL DEFAULT 0;"
            "ALTER TABLE hunting ADD COLUMN away_gold_per_hour INTEGER NOT NULL DEFAULT 0",
        },
    };
    return battles;
}

// The hit upsert keeps a running sum per level: 500 at level 3 and then 200 at level 3 store 700,
// and a following 50 at level 4 stores 50. Inside DO UPDATE, `boss_hits.level` is the value before
// the update, so setting `level` in the same statement does not disturb the comparison. The
// getters read the other SELECTs by column position.
BattleStore::BattleStore(Database& db)
    : select_hunting_(db.prepare(
          "SELECT area, speed, rebirths, rebirth_settings, away_since, away_wins_per_hour, away_experience_per_hour,"
          " away_gold_per_hour FROM hunting WHERE player_id = ?1")),
      upsert_hunting_(db.prepare(
          "INSERT INTO hunting (player_id, area, speed, rebirths, rebirth_settings, away_since, away_wins_per_hour,"
          " away_experience_per_hour, away_gold_per_hour) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)"
          " ON CONFLICT (player_id) DO UPDATE SET area = excluded.area, speed = excluded.speed,"
          " rebirths = excluded.rebirths, rebirth_settings = excluded.rebirth_settings,"
          " away_since = excluded.away_since, away_wins_per_hour = excluded.away_wins_per_hour,"
          " away_experience_per_hour = excluded.away_experience_per_hour,"
          " away_gold_per_hour = excluded.away_gold_per_hour")),
      select_climb_(db.prepare("SELECT floor, day, attempts FROM climbs WHERE player_id = ?1 AND mode = ?2")),
      upsert_climb_(db.prepare(
          "INSERT INTO climbs (player_id, mode, floor, day, attempts) VALUES (?1, ?2, ?3, ?4, ?5)"
          " ON CONFLICT (player_id, mode) DO UPDATE SET floor = excluded.floor, day = excluded.day,"
          " attempts = excluded.attempts")),
      select_expedition_(db.prepare("SELECT effects, offer, refresh_day, refreshes FROM expeditions WHERE player_id = ?1")),
      upsert_expedition_(db.prepare(
          "INSERT INTO expeditions (player_id, effects, offer, refresh_day, refreshes) VALUES (?1, ?2, ?3, ?4, ?5)"
          " ON CONFLICT (player_id) DO UPDATE SET effects = excluded.effects, offer = excluded.offer,"
          " refresh_day = excluded.refresh_day, refreshes = excluded.refreshes")),
      select_boss_(db.prepare("SELECT level, health, appears_at FROM world_boss WHERE id = 1")),
      upsert_boss_(db.prepare(
          "INSERT INTO world_boss (id, level, health, appears_at) VALUES (1, ?1, ?2, ?3)"
          " ON CONFLICT (id) DO UPDATE SET level = excluded.level, health = excluded.health,"
          " appears_at = excluded.appears_at")),
      select_last_hit_(db.prepare("SELECT last_at FROM boss_hits WHERE player_id = ?1")),
      upsert_hit_(db.prepare(
          "INSERT INTO boss_hits (player_id, level, damage, last_at) VALUES (?1, ?2, ?3, ?4)"
          " ON CONFLICT (player_id) DO UPDATE SET"
          "  damage = CASE WHEN boss_hits.level = excluded.level THEN boss_hits.damage + excluded.damage ELSE excluded.damage END,"
          "  level = excluded.level, last_at = excluded.last_at")),
      select_hitters_(db.prepare("SELECT player_id FROM boss_hits WHERE level = ?1 ORDER BY player_id")) {}

HuntingState BattleStore::hunting(PlayerId player) {
    Rows rows = select_hunting_.query({player});
    // The default state is only returned, not stored; a row appears with the first `set_hunting`.
    if (!rows.next()) return {};
    // Positional on both sides: the order follows the SELECT and the members of `HuntingState`.
    // The casts lose nothing for values written by `set_hunting`, which came from ints.
    return {static_cast<int>(rows.integer(0)), static_cast<int>(rows.integer(1)), static_cast<int>(rows.integer(2)),
            split_numbers(rows.text(3)), rows.integer(4), AwayRate{rows.integer(5), rows.integer(6), rows.integer(7)}};
}

void BattleStore::set_hunting(PlayerId player, const HuntingState& s) {
    // Held in a local because the query is given only a view of it, which must stay valid until
    // `execute` returns.
    const std::string settings = joined_numbers(s.rebirth_settings);
    // The whole row is replaced, so a caller changing one field has to start from the state
    // `hunting` returned. The table's CHECKs refuse an area below 0, a speed below 1 or negative
    // rebirths.
    upsert_hunting_.execute({player, std::int64_t{s.area}, std::int64_t{s.speed}, std::int64_t{s.rebirths},
                             std::string_view(settings), s.away_since, s.away_rate.wins, s.away_rate.experience,
                             s.away_rate.gold});
}

ClimbState BattleStore::climb(PlayerId player, content::Climb mode) {
    // The mode is stored as the enum's number, so renumbering `content::Climb` would hand stored
    // progress to another mode.
    Rows rows = select_climb_.query({player, static_cast<std::int64_t>(mode)});
    if (!rows.next()) return {};
    // `day` and `attempts` come back as stored; a new day resets nothing here, so the caller has
    // to compare the day.
    return {static_cast<int>(rows.integer(0)), rows.integer(1), static_cast<int>(rows.integer(2))};
}

void BattleStore::set_climb(PlayerId player, content::Climb mode, const ClimbState& s) {
    upsert_climb_.execute({player, static_cast<std::int64_t>(mode), std::int64_t{s.floor}, s.day, std::int64_t{s.attempts}});
}

ExpeditionState BattleStore::expedition(PlayerId player) {
    Rows rows = select_expedition_.query({player});
    if (!rows.next()) return {};
    // As with climbs, `refreshes` belongs to the stored `refresh_day` and is not reset on reading.
    return {split_numbers(rows.text(0)), split_numbers(rows.text(1)), rows.integer(2), static_cast<int>(rows.integer(3))};
}

void BattleStore::set_expedition(PlayerId player, const ExpeditionState& s) {
    // Two separate strings, both alive until the statement has run, since it gets views of them.
    const std::string effects = joined_numbers(s.effects);
    const std::string offer = joined_numbers(s.offer);
    upsert_expedition_.execute({player, std::string_view(effects), std::string_view(offer), s.refresh_day,
                                std::int64_t{s.refreshes}});
}

std::optional<BossState> BattleStore::boss() {
    Rows rows = select_boss_.query();
    // Unlike the per-player getters this returns nothing instead of a default, so the caller can
    // tell that no boss has been stored yet.
    if (!rows.next()) return std::nullopt;
    return BossState{static_cast<int>(rows.integer(0)), rows.integer(1), rows.integer(2)};
}

// The SQL fixes the id to 1, so each call overwrites the same boss; the hits in `boss_hits` are
// left as they are.
void BattleStore::set_boss(const BossState& s) { upsert_boss_.execute({std::int64_t{s.level}, s.health, s.appears_at}); }

// The time of the player's latest recorded hit, whatever the boss's level was, since a player's
// one row is reused from boss to boss.
std::optional<std::int64_t> BattleStore::last_boss_challenge(PlayerId player) {
    return select_last_hit_.first_integer({player});
}

// `damage` is what this hit adds, not a total. Any other level than the stored one, lower ones
// included, starts the sum again, and `at` replaces the stored time without a comparison.
void BattleStore::record_boss_hit(PlayerId player, int level, std::int64_t damage, std::int64_t at) {
    upsert_hit_.execute({player, std::int64_t{level}, damage, at});
}

// Finds the players whose latest hit was at this level. Someone who hit at level 3 and then at
// level 4 is no longer listed for 3, so the list for a boss has to be taken before hits on the
// next one are recorded.
std::vector<PlayerId> BattleStore::boss_hitters(int level) {
    std::vector<PlayerId> players;
    Rows rows = select_hitters_.query({std::int64_t{level}});
    while (rows.next()) players.push_back(rows.integer(0));
    return players;
}

// {3, 0, 12} becomes "3,0,12" and an empty list becomes empty text, which `split_numbers` turns
// back into an empty list.
std::string joined_numbers(const std::vector<int>& numbers) {
    std::string text;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        // Put before each number but the first, so no comma is left at the end.
        if (i > 0) text += ',';
        text += std::to_string(numbers[i]);
    }
    return text;
}

// Reads up to the first thing that is not a number and keeps what came before: "4,x,7" gives {4}.
// It reports no error, so a shortened list looks like any other.
std::vector<int> split_numbers(const std::string& text) {
    std::vector<int> numbers;
    const char* at = text.data();
    const char* end = text.data() + text.size();
    while (at < end) {
        int value = 0;
        const auto [next, error] = std::from_chars(at, end, value);
        // Also stops at a number too large for an int. `from_chars` skips no spaces and takes no
        // plus sign, so "4, 7" gives {4}.
        if (error != std::errc()) break;
        numbers.push_back(value);
        // Steps over one comma; anything else after a number ends the loop. In "3,0,12" the scan
        // restarts at "0,12", then at "12", and then reaches the end.
        at = next < end && *next == ',' ? next + 1 : end;
    }
    return numbers;
}

}  // namespace pq::server
