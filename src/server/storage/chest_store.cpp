/*
 * Stores what belongs to a player's treasure chest: its counters and undecided treasure, the worn
 * treasures, a short history of decisions, an undo bin and the recycle switches. Single-row state
 * is written by upserts that replace the whole row, and a player without a row reads as the
 * defaults. The history and the bin grow by inserts, each followed by a trim that keeps them
 * bounded. Treasures pass through as plain text that is not interpreted here.
 */
#include "server/storage/chest_store.hpp"

namespace pq::server {

// Inserts into chest_records and treasure_bin leave out id, so the database assigns it; the trims
// and the lists take a higher id as newer. The pending column alone may be null, which stands for
// no treasure awaiting a decision.
const Schema& ChestStore::schema() {
    static const Schema chests{
        "chests",
        {
            "CREATE TABLE chests ("
            " player_id INTEGER PRIMARY KEY REFERENCES accounts (id),"
            " level INTEGER NOT NULL CHECK (level >= 1),"
            " progress INTEGER NOT NULL CHECK (progress >= 0),"
            " filled INTEGER NOT NULL CHECK (filled >= 0),"
            " since_high INTEGER NOT NULL CHECK (since_high >= 0),"
            " pending TEXT);"
            "CREATE TABLE worn_treasures ("
            " player_id INTEGER NOT NULL REFERENCES accounts (id),"
            " trigram INTEGER NOT NULL CHECK (trigram BETWEEN 1 AND 8),"
            " treasure TEXT NOT NULL,"
            " PRIMARY KEY (player_id, trigram));"
            "CREATE TABLE chest_records ("
            " id INTEGER PRIMARY KEY,"
            " player_id INTEGER NOT NULL REFERENCES accounts (id),"
            " treasure TEXT NOT NULL,"
            " kept INTEGER NOT NULL CHECK (kept IN (0, 1)),"
            " at INTEGER NOT NULL);"
            "CREATE INDEX chest_records_by_player ON chest_records (player_id, id);"
            "CREATE TABLE recycle_switches ("
            " player_id INTEGER PRIMARY KEY REFERENCES accounts (id),"
            " white INTEGER NOT NULL CHECK (white IN (0, 1)),"
            " green INTEGER NOT NULL CHECK (green IN (0, 1)),"
            " blue INTEGER NOT NULL CHECK (blue IN (0, 1)))",
            "CREATE TABLE treasure_bin ("
            " id INTEGER PRIMARY KEY,"
            " player_id INTEGER NOT NULL REFERENCES accounts (id),"
            " treasure TEXT NOT NULL,"
            " gold INTEGER NOT NULL CHECK (gold >= 0),"
            " at INTEGER NOT NULL);"
            "CREATE INDEX treasure_bin_by_player ON treasure_bin (player_id, id)",
        },
    };
    return chests;
}

// The bin's trim drops a row for either of two reasons, age or rank. With since 100 and size 2,
// rows 5 to 8 discarded at 90, 120, 130 and 140 shrink to 7 and 8: row 5 is too old, and row 6 is
// not among the newest two.
ChestStore::ChestStore(Database& db)
    : select_chest_(db.prepare("SELECT level, progress, filled, since_high, pending FROM chests WHERE player_id = ?1")),
      upsert_chest_(db.prepare(
          "INSERT INTO chests (player_id, level, progress, filled, since_high, pending)"
          " VALUES (?1, ?2, ?3, ?4, ?5, ?6)"
          " ON CONFLICT (player_id) DO UPDATE SET level = excluded.level, progress = excluded.progress,"
          " filled = excluded.filled, since_high = excluded.since_high, pending = excluded.pending")),
      select_worn_(db.prepare("SELECT trigram, treasure FROM worn_treasures WHERE player_id = ?1")),
      upsert_worn_(db.prepare(
          "INSERT INTO worn_treasures (player_id, trigram, treasure) VALUES (?1, ?2, ?3)"
          " ON CONFLICT (player_id, trigram) DO UPDATE SET treasure = excluded.treasure")),
      insert_record_(db.prepare("INSERT INTO chest_records (player_id, treasure, kept, at) VALUES (?1, ?2, ?3, ?4)")),
      trim_records_(db.prepare(
          "DELETE FROM chest_records WHERE player_id = ?1 AND id NOT IN"
          " (SELECT id FROM chest_records WHERE player_id = ?1 ORDER BY id DESC LIMIT ?2)")),
      select_records_(db.prepare(
          "SELECT treasure, kept, at FROM chest_records WHERE player_id = ?1 ORDER BY id DESC LIMIT ?2")),
      insert_bin_(db.prepare("INSERT INTO treasure_bin (player_id, treasure, gold, at) VALUES (?1, ?2, ?3, ?4)")),
      trim_bin_(db.prepare(
          "DELETE FROM treasure_bin WHERE player_id = ?1 AND (at < ?2 OR id NOT IN"
          " (SELECT id FROM treasure_bin WHERE player_id = ?1 ORDER BY id DESC LIMIT ?3))")),
      select_bin_(db.prepare(
          "SELECT id, treasure, gold, at FROM treasure_bin WHERE player_id = ?1 AND at >= ?2 ORDER BY id DESC")),
      select_bin_entry_(db.prepare(
          "SELECT id, treasure, gold, at FROM treasure_bin WHERE player_id = ?1 AND id = ?2 AND at >= ?3")),
      delete_bin_entry_(db.prepare("DELETE FROM treasure_bin WHERE player_id = ?1 AND id = ?2")),
      select_recycle_(db.prepare("SELECT white, green, blue FROM recycle_switches WHERE player_id = ?1")),
      upsert_recycle_(db.prepare(
          "INSERT INTO recycle_switches (player_id, white, green, blue) VALUES (?1, ?2, ?3, ?4)"
          " ON CONFLICT (player_id) DO UPDATE SET white = excluded.white, green = excluded.green,"
          " blue = excluded.blue")) {}

// A player with no row gets a level 1 chest with zero counters and nothing pending; reading does
// not create the row.
ChestState ChestStore::chest(PlayerId player) {
    Rows rows = select_chest_.query({player});
    if (!rows.next()) return {};
    ChestState chest{static_cast<int>(rows.integer(0)), static_cast<int>(rows.integer(1)),
                     static_cast<int>(rows.integer(2)), static_cast<int>(rows.integer(3)), std::nullopt};
    // Empty text counts as nothing pending, so the optional is set only when there is a treasure
    // to decide on.
    if (const std::string pending = rows.text(4); !pending.empty()) chest.pending = pending;
    return chest;
}

// Each column is overwritten, so the caller passes the full state, usually one read by chest and
// then changed. Leaving pending unset clears a treasure stored earlier.
void ChestStore::set_chest(PlayerId player, const ChestState& c) {
    // The view points into c's own string, which stays alive until execute has returned.
    const Statement::Value pending =
        c.pending ? Statement::Value(std::string_view(*c.pending)) : Statement::Value(nullptr);
    upsert_chest_.execute({player, std::int64_t{c.level}, std::int64_t{c.progress}, std::int64_t{c.filled},
                           std::int64_t{c.since_high}, pending});
}

std::array<std::string, 8> ChestStore::worn(PlayerId player) {
    std::array<std::string, 8> worn;
    Rows rows = select_worn_.query({player});
    while (rows.next()) {
        const auto trigram = rows.integer(0);
        // The table's CHECK sets the same range, but the test here keeps the array index within 0
        // to 7 by itself. Trigram 8 lands in entry 7.
        if (trigram >= 1 && trigram <= 8) worn[static_cast<std::size_t>(trigram - 1)] = rows.text(1);
    }
    return worn;
}

// Replaces whatever the slot held without returning it, so a caller that needs the old treasure
// reads worn first. A trigram outside 1 to 8 fails the table's CHECK.
void ChestStore::wear(PlayerId player, int trigram, const std::string& treasure) {
    upsert_worn_.execute({player, std::int64_t{trigram}, std::string_view(treasure)});
}

// The trim runs after the insert, so the new row counts toward keep: with keep at 20, the 21st
// record pushes out the oldest. Other players' rows are not touched.
void ChestStore::record(PlayerId player, const ChestRecord& record, int keep) {
    insert_record_.execute({player, std::string_view(record.treasure), std::int64_t{record.kept ? 1 : 0}, record.at});
    trim_records_.execute({player, std::int64_t{keep}});
}

std::vector<ChestRecord> ChestStore::records(PlayerId player, int limit) {
    std::vector<ChestRecord> out;
    Rows rows = select_records_.query({player, std::int64_t{limit}});
    while (rows.next()) out.push_back({rows.text(0), rows.integer(1) == 1, rows.integer(2)});
    return out;
}

// The entry's own id is ignored, as the table assigns one; bin reports it, and take_from_bin
// expects it back.
void ChestStore::add_to_bin(PlayerId player, const BinEntry& entry, std::int64_t since, int size) {
    insert_bin_.execute({player, std::string_view(entry.treasure), entry.gold, entry.at});
    trim_bin_.execute({player, since, std::int64_t{size}});
}

// Filters by age again because the trim runs only when something is added, so expired rows can
// linger in the table until then.
std::vector<BinEntry> ChestStore::bin(PlayerId player, std::int64_t since) {
    std::vector<BinEntry> out;
    Rows rows = select_bin_.query({player, since});
    while (rows.next()) out.push_back({rows.integer(0), rows.text(1), rows.integer(2), rows.integer(3)});
    return out;
}

// The player is part of the lookup, so an id from someone else's bin finds nothing. Paying back
// the gold is left to the caller, who gets the amount in the returned entry.
std::optional<BinEntry> ChestStore::take_from_bin(PlayerId player, std::int64_t id, std::int64_t since) {
    std::optional<BinEntry> entry;
    {
        // The inner block ends the life of rows before the delete on the same table runs; entry is
        // declared outside it to survive.
        Rows rows = select_bin_entry_.query({player, id, since});
        if (!rows.next()) return std::nullopt;
        entry = BinEntry{rows.integer(0), rows.text(1), rows.integer(2), rows.integer(3)};
    }
    delete_bin_entry_.execute({player, id});
    return entry;
}

// With no row stored, the empty braces give three switches that are off.
std::array<bool, 3> ChestStore::recycle(PlayerId player) {
    Rows rows = select_recycle_.query({player});
    if (!rows.next()) return {};
    return {rows.integer(0) == 1, rows.integer(1) == 1, rows.integer(2) == 1};
}

// Each bool widens to 0 or 1, the two values that the table's CHECK accepts.
void ChestStore::set_recycle(PlayerId player, const std::array<bool, 3>& s) {
    upsert_recycle_.execute({player, std::int64_t{s[0]}, std::int64_t{s[1]}, std::int64_t{s[2]}});
}

}  // namespace pq::server
