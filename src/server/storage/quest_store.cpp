/*
 * Stores quest progress, the pool's daily count, achievements and the end of double rewards, with
 * a getter and a setter for each over its own table. Achievements have a row per player and
 * achievement; the other tables hold one row per player, which each write replaces, so no past
 * days pile up. The code compares no day or time with the clock: deciding that a day is over or a
 * reward has ended is left to the caller. Reads of missing rows give defaults or nothing and
 * create no row.
 */
#include "server/storage/quest_store.hpp"

namespace pq::server {

const Schema& QuestStore::schema() {
    // All five tables are created by one string, with semicolons between the statements. The days
    // and the end time have no CHECK, so a day of -1, the default of DailyQuestState, can be
    // stored.
    static const Schema quests{
        "quests",
        {
            "CREATE TABLE main_quests ("
            " player_id INTEGER PRIMARY KEY REFERENCES accounts (id),"
            " step INTEGER NOT NULL CHECK (step >= 0),"
            " progress INTEGER NOT NULL CHECK (progress >= 0));"
            "CREATE TABLE daily_quests ("
            " player_id INTEGER PRIMARY KEY REFERENCES accounts (id),"
            " day INTEGER NOT NULL,"
            " quest INTEGER NOT NULL CHECK (quest >= -1),"
            " progress INTEGER NOT NULL CHECK (progress >= 0),"
            " done INTEGER NOT NULL CHECK (done >= 0));"
            "CREATE TABLE experience_pool ("
            " player_id INTEGER PRIMARY KEY REFERENCES accounts (id),"
            " day INTEGER NOT NULL,"
            " used INTEGER NOT NULL CHECK (used >= 0));"
            "CREATE TABLE achievements ("
            " player_id INTEGER NOT NULL REFERENCES accounts (id),"
            " achievement INTEGER NOT NULL CHECK (achievement >= 0),"
            " progress INTEGER NOT NULL CHECK (progress >= 0),"
            " done INTEGER NOT NULL CHECK (done IN (0, 1)),"
            " PRIMARY KEY (player_id, achievement));"
            "CREATE TABLE double_rewards ("
            " player_id INTEGER PRIMARY KEY REFERENCES accounts (id),"
            " until INTEGER NOT NULL)",
        },
    };
    return quests;
}

// Every upsert names all columns outside its key, so a setter overwrites the whole state and a
// caller must pass the fields it did not change as well.
QuestStore::QuestStore(Database& db)
    : select_main_(db.prepare("SELECT step, progress FROM main_quests WHERE player_id = ?1")),
      upsert_main_(db.prepare(
          "INSERT INTO main_quests (player_id, step, progress) VALUES (?1, ?2, ?3)"
          " ON CONFLICT (player_id) DO UPDATE SET step = excluded.step, progress = excluded.progress")),
      select_daily_(db.prepare("SELECT day, quest, progress, done FROM daily_quests WHERE player_id = ?1")),
      upsert_daily_(db.prepare(
          "INSERT INTO daily_quests (player_id, day, quest, progress, done) VALUES (?1, ?2, ?3, ?4, ?5)"
          " ON CONFLICT (player_id) DO UPDATE SET day = excluded.day, quest = excluded.quest,"
          " progress = excluded.progress, done = excluded.done")),
      select_pool_(db.prepare("SELECT used FROM experience_pool WHERE player_id = ?1 AND day = ?2")),
      upsert_pool_(db.prepare(
          "INSERT INTO experience_pool (player_id, day, used) VALUES (?1, ?2, ?3)"
          " ON CONFLICT (player_id) DO UPDATE SET day = excluded.day, used = excluded.used")),
      select_achievements_(db.prepare("SELECT achievement, progress, done FROM achievements WHERE player_id = ?1")),
      upsert_achievement_(db.prepare(
          "INSERT INTO achievements (player_id, achievement, progress, done) VALUES (?1, ?2, ?3, ?4)"
          " ON CONFLICT (player_id, achievement) DO UPDATE SET progress = excluded.progress, done = excluded.done")),
      select_double_(db.prepare("SELECT until FROM double_rewards WHERE player_id = ?1")),
      upsert_double_(db.prepare(
          "INSERT INTO double_rewards (player_id, until) VALUES (?1, ?2)"
          " ON CONFLICT (player_id) DO UPDATE SET until = excluded.until")) {}

MainQuestState QuestStore::main_quest(PlayerId player) {
    Rows rows = select_main_.query({player});
    // A player without a row stands at step 0 with progress 0, the start of the chain.
    if (!rows.next()) return {};
    return {static_cast<int>(rows.integer(0)), rows.integer(1)};
}

void QuestStore::set_main_quest(PlayerId player, const MainQuestState& state) {
    upsert_main_.execute({player, std::int64_t{state.step}, state.progress});
}

// Gives the stored row even when its day is past. The caller must compare the day before using the
// quest, progress or count.
DailyQuestState QuestStore::daily_quest(PlayerId player) {
    Rows rows = select_daily_.query({player});
    if (!rows.next()) return {};
    return {rows.integer(0), static_cast<int>(rows.integer(1)), rows.integer(2), static_cast<int>(rows.integer(3))};
}

void QuestStore::set_daily_quest(PlayerId player, const DailyQuestState& state) {
    upsert_daily_.execute({player, state.day, std::int64_t{state.quest}, state.progress, std::int64_t{state.done}});
}

// The day is part of the lookup, so a count from another day reads as 0. With 4 used on day 10,
// asking for day 11 gives 0 without any reset.
int QuestStore::pool_used(PlayerId player, std::int64_t day) {
    return static_cast<int>(select_pool_.first_integer({player, day}).value_or(0));
}

// Stores the new total, not an amount to add. The player's single row moves to the given day:
// after a write for day 11, asking for day 10 gives 0.
void QuestStore::set_pool_used(PlayerId player, std::int64_t day, int used) {
    upsert_pool_.execute({player, day, std::int64_t{used}});
}

std::map<int, AchievementState> QuestStore::achievements(PlayerId player) {
    std::map<int, AchievementState> states;
    // The query sets no order; the map sorts by achievement number. The primary key allows one row
    // per achievement, so no entry overwrites another.
    Rows rows = select_achievements_.query({player});
    while (rows.next()) states[static_cast<int>(rows.integer(0))] = {rows.integer(1), rows.integer(2) != 0};
    return states;
}

void QuestStore::set_achievement(PlayerId player, int achievement, const AchievementState& state) {
    // The flag is stored as 0 or 1, the two values the column's CHECK accepts.
    upsert_achievement_.execute({player, std::int64_t{achievement}, state.progress, std::int64_t{state.done ? 1 : 0}});
}

std::optional<std::int64_t> QuestStore::double_until(PlayerId player) { return select_double_.first_integer({player}); }

// Replaces the end time even with an earlier one, so extending a running reward means reading
// double_until() first and adding to it.
void QuestStore::set_double_until(PlayerId player, std::int64_t until) { upsert_double_.execute({player, until}); }

}  // namespace pq::server
