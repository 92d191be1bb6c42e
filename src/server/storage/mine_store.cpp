/*
 * Keeps the shared slots and a separate table of player cooldowns. Slots are read through one
 * column list and one row reader, which turn a NULL player into an empty optional, and add writes
 * an empty optional back as NULL. Occupants change in two ways: searched overwrites whoever is
 * there, while take_over first checks the expected holder. Times are stored and returned as given;
 * nothing here compares them with the clock, so expiry is for the caller to judge.
 */
#include "server/storage/mine_store.hpp"

namespace pq::server {

namespace {

// The order must match the indexes in read_slot, which reads by position.
constexpr std::string_view mine_columns = "id, view, kind, name, discoverer, occupant, matures_at, protected_until";

std::optional<PlayerId> maybe_player(std::int64_t value) {
    if (value == 0) return std::nullopt;
    return value;
}

Slot read_slot(const Rows& rows) {
    Slot slot;
    slot.id = rows.integer(0);
    slot.view = static_cast<int>(rows.integer(1));
    slot.kind = static_cast<int>(rows.integer(2));
    slot.name = rows.text(3);
    slot.discoverer = maybe_player(rows.integer(4));  // NULL reads as 0, which no account has
    slot.occupant = maybe_player(rows.integer(5));
    slot.matures_at = rows.integer(6);
    slot.protected_until = rows.integer(7);
    return slot;
}

// The inverse of maybe_player for writing: an absent player must go in as NULL, because a 0 would
// have to name an account under the foreign key.
Statement::Value player_or_null(const std::optional<PlayerId>& player) {
    if (player) return *player;
    return nullptr;
}

}  // namespace

const Schema& MineStore::schema() {
    static const Schema mines{
        "mines",
        {
            "CREATE TABLE slots ("
            " id INTEGER PRIMARY KEY,"
            " view INTEGER NOT NULL CHECK (view >= -1),"
            " kind INTEGER NOT NULL CHECK (kind >= 0),"
            " name TEXT NOT NULL,"
            " discoverer INTEGER REFERENCES accounts (id),"
            " occupant INTEGER REFERENCES accounts (id),"
            " matures_at INTEGER NOT NULL,"
            " protected_until INTEGER NOT NULL);"
            "CREATE INDEX slots_by_view ON slots (view, id);"
            "CREATE INDEX slots_by_occupant ON slots (occupant);"
            "CREATE TABLE occupy_cooldowns ("
            " player_id INTEGER PRIMARY KEY REFERENCES accounts (id),"
            " until INTEGER NOT NULL)",
        },
    };
    return mines;
}

// In update_search_, COALESCE keeps a discoverer already set. If player 7 searches a slot that has
// none, 7 becomes both occupant and discoverer; when 9 searches it later, the occupant is 9 and
// the discoverer stays 7.
MineStore::MineStore(Database& db)
    : select_view_(db.prepare("SELECT " + std::string(mine_columns) + " FROM slots WHERE view = ?1 ORDER BY id")),
      count_view_(db.prepare("SELECT COUNT(*) FROM slots WHERE view = ?1")),
      select_one_(db.prepare("SELECT " + std::string(mine_columns) + " FROM slots WHERE id = ?1")),
      count_held_(db.prepare("SELECT COUNT(*) FROM slots WHERE occupant = ?1")),
      insert_(db.prepare(
          "INSERT INTO slots (view, kind, name, discoverer, occupant, matures_at, protected_until)"
          " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7) RETURNING id")),
      update_search_(db.prepare(
          "UPDATE slots SET kind = ?2, occupant = ?3, discoverer = COALESCE(discoverer, ?3), matures_at = ?4"
          " WHERE id = ?1")),
      update_occupant_(db.prepare(
          "UPDATE slots SET occupant = ?3, protected_until = ?4 WHERE id = ?1 AND occupant = ?2")),
      delete_(db.prepare("DELETE FROM slots WHERE id = ?1")),
      select_cooldown_(db.prepare("SELECT until FROM occupy_cooldowns WHERE player_id = ?1")),
      upsert_cooldown_(db.prepare(
          "INSERT INTO occupy_cooldowns (player_id, until) VALUES (?1, ?2)"
          " ON CONFLICT (player_id) DO UPDATE SET until = excluded.until")) {}

std::vector<Slot> MineStore::in_view(int view) {
    std::vector<Slot> slots;
    Rows rows = select_view_.query({std::int64_t{view}});
    while (rows.next()) slots.push_back(read_slot(rows));
    return slots;
}

int MineStore::count_in_view(int view) {
    return static_cast<int>(count_view_.first_integer({std::int64_t{view}}).value_or(0));
}

std::optional<Slot> MineStore::find(SlotId id) {
    Rows rows = select_one_.query({id});
    if (!rows.next()) return std::nullopt;
    return read_slot(rows);
}

// Counts across all views, so slots of the mine view and of the spirit fields add up to one
// number.
int MineStore::held_by(PlayerId player) { return static_cast<int>(count_held_.first_integer({player}).value_or(0)); }

// The id in `s` is ignored; the database assigns one, and the caller must use the returned value.
SlotId MineStore::add(const Slot& s) {
    const auto id = insert_.first_integer({std::int64_t{s.view}, std::int64_t{s.kind}, std::string_view(s.name),
                                           player_or_null(s.discoverer), player_or_null(s.occupant), s.matures_at,
                                           s.protected_until});
    if (!id) throw DatabaseError("slot insert returned no id");
    return *id;
}

// Leaves the name and protected_until as they were. The current occupant is not checked and an
// unknown id changes nothing without notice, so callers must settle both beforehand.
void MineStore::searched(SlotId id, int kind, PlayerId searcher, std::int64_t matures_at) {
    update_search_.execute({id, std::int64_t{kind}, searcher, matures_at});
}

// The holder is tested and replaced in one UPDATE, so of two callers naming the same `from`, the
// second matches no row once the first has moved the slot to someone else. A free slot does not
// match either, as NULL equals no player. matures_at is kept, so the new occupant inherits the
// running time.
bool MineStore::take_over(SlotId id, PlayerId from, PlayerId to, std::int64_t protected_until) {
    return update_occupant_.execute({id, from, to, protected_until}) == 1;
}

void MineStore::remove(SlotId id) { delete_.execute({id}); }

// A player without a row gets 0, an instant long past, which reads as no cooldown.
std::int64_t MineStore::cooldown_until(PlayerId player) { return select_cooldown_.first_integer({player}).value_or(0); }

void MineStore::set_cooldown_until(PlayerId player, std::int64_t until) { upsert_cooldown_.execute({player, until}); }

}  // namespace pq::server
