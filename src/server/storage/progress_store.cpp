/*
 * Keeps each player's growth in two tables: one row per player for experience and profession, and
 * one row per player and fighter for the rest. The constructor prepares the statements once, and
 * the methods bind values to them and run them. A player without a row reads as the defaults and
 * the first write creates the row, so nothing has to be set up beforehand. The methods open no
 * transaction, so a read and a write based on it form one step only if the caller makes them one.
 */
#include "server/storage/progress_store.hpp"

namespace pq::server {

const Schema& ProgressStore::schema() {
    // The adjacent literals join into one string with both CREATE TABLE statements, so the
    // semicolon between them must stay. The CHECKs make the database refuse a negative count or a
    // profession outside -1 to 3.
    static const Schema progress{
        "progress",
        {
            "CREATE TABLE progress ("
            " player_id INTEGER PRIMARY KEY REFERENCES accounts (id),"
            " experience INTEGER NOT NULL DEFAULT 0 CHECK (experience >= 0),"
            " profession INTEGER NOT NULL DEFAULT -1 CHECK (profession BETWEEN -1 AND 3));"
            "CREATE TABLE fighters ("
            " player_id INTEGER NOT NULL REFERENCES accounts (id),"
            " fighter INTEGER NOT NULL CHECK (fighter IN (0, 1)),"
            " strength INTEGER NOT NULL DEFAULT 0 CHECK (strength >= 0),"
            " agility INTEGER NOT NULL DEFAULT 0 CHECK (agility >= 0),"
            " intelligence INTEGER NOT NULL DEFAULT 0 CHECK (intelligence >= 0),"
            " fruit_strength INTEGER NOT NULL DEFAULT 0 CHECK (fruit_strength >= 0),"
            " fruit_agility INTEGER NOT NULL DEFAULT 0 CHECK (fruit_agility >= 0),"
            " fruit_intelligence INTEGER NOT NULL DEFAULT 0 CHECK (fruit_intelligence >= 0),"
            " bonus_steps INTEGER NOT NULL DEFAULT 0 CHECK (bonus_steps >= 0),"
            " PRIMARY KEY (player_id, fighter))",
        },
    };
    return progress;
}

// An upsert changes only the columns it names, so setting the experience leaves a chosen
// profession alone. A new row takes the other column from its default: a first set_profession(7,
// 2) stores experience 0.
ProgressStore::ProgressStore(Database& db)
    : select_progress_(db.prepare("SELECT experience, profession FROM progress WHERE player_id = ?1")),
      upsert_experience_(db.prepare(
          "INSERT INTO progress (player_id, experience) VALUES (?1, ?2)"
          " ON CONFLICT (player_id) DO UPDATE SET experience = excluded.experience")),
      upsert_profession_(db.prepare(
          "INSERT INTO progress (player_id, profession) VALUES (?1, ?2)"
          " ON CONFLICT (player_id) DO UPDATE SET profession = excluded.profession")),
      select_fighter_(db.prepare(
          "SELECT strength, agility, intelligence, fruit_strength, fruit_agility, fruit_intelligence, bonus_steps"
          " FROM fighters WHERE player_id = ?1 AND fighter = ?2")),
      upsert_fighter_(db.prepare(
          "INSERT INTO fighters (player_id, fighter, strength, agility, intelligence,"
          " fruit_strength, fruit_agility, fruit_intelligence, bonus_steps)"
          " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)"
          " ON CONFLICT (player_id, fighter) DO UPDATE SET strength = excluded.strength,"
          " agility = excluded.agility, intelligence = excluded.intelligence,"
          " fruit_strength = excluded.fruit_strength, fruit_agility = excluded.fruit_agility,"
          " fruit_intelligence = excluded.fruit_intelligence, bonus_steps = excluded.bonus_steps")) {}

Progress ProgressStore::progress(PlayerId player) {
    Rows rows = select_progress_.query({player});
    // The defaults of Progress (0 and -1) equal the column defaults, so a missing row and a fresh
    // one read alike; change them together.
    if (!rows.next()) return {};
    return {rows.integer(0), static_cast<int>(rows.integer(1))};
}

void ProgressStore::set_experience(PlayerId player, std::int64_t experience) {
    upsert_experience_.execute({player, experience});
}

void ProgressStore::set_profession(PlayerId player, int profession) {
    upsert_profession_.execute({player, std::int64_t{profession}});
}

FighterProgress ProgressStore::fighter(PlayerId player, Fighter fighter) {
    FighterProgress progress;
    Rows rows = select_fighter_.query({player, static_cast<std::int64_t>(fighter)});
    if (!rows.next()) return progress;
    // The SELECT's column order matters here: with three attributes, a = 1 reads points from
    // column 1 and fruit raises from column 4, and the bonus follows in column 6.
    for (int a = 0; a < attribute_count; ++a) {
        progress.points[static_cast<std::size_t>(a)] = rows.integer(a);
        progress.fruit_raises[static_cast<std::size_t>(a)] = rows.integer(attribute_count + a);
    }
    progress.bonus_steps = static_cast<int>(rows.integer(2 * attribute_count));
    return progress;
}

// Replaces all seven values of the row, so a caller changing one must pass the others as fighter()
// gave them.
void ProgressStore::set_fighter(PlayerId player, Fighter fighter, const FighterProgress& p) {
    upsert_fighter_.execute({player, static_cast<std::int64_t>(fighter), p.points[0], p.points[1], p.points[2],
                             p.fruit_raises[0], p.fruit_raises[1], p.fruit_raises[2], std::int64_t{p.bonus_steps}});
}

}  // namespace pq::server
