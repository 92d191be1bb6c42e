/*
 * Stores players' skins and the attribute entries that belong to them, in two tables joined by the
 * skin's id. `find`, `worn_by` and the lists read by player, while the methods that change a skin
 * or its entries go by id alone and do not look at the owner. A caller therefore gets the skin
 * through `find` with the player's id before changing it.
 */
#include "server/storage/skin_store.hpp"

namespace pq::server {

namespace {

// Relies on the column order id, name, worn, which the three selects that feed it share; change
// them together.
Skin read_skin(const Rows& rows) { return {rows.integer(0), rows.text(1), static_cast<int>(rows.integer(2))}; }

std::optional<Skin> first_skin(Rows rows) {
    if (!rows.next()) return std::nullopt;
    return read_skin(rows);
}

}  // namespace

// skins is created before skin_entries, which refers to it.
const Schema& SkinStore::schema() {
    static const Schema skins{
        "skins",
        {
            "CREATE TABLE skins ("
            " id INTEGER PRIMARY KEY,"
            " player_id INTEGER NOT NULL REFERENCES accounts (id),"
            " name TEXT NOT NULL,"
            " worn INTEGER NOT NULL DEFAULT 0 CHECK (worn IN (0, 1, 2)));"
            "CREATE INDEX skins_by_player ON skins (player_id, id);"
            // The character and the pet wear one skin each, which the database itself keeps.
            "CREATE UNIQUE INDEX skins_one_per_wearer ON skins (player_id, worn) WHERE worn > 0;"
            "CREATE TABLE skin_entries ("
            " id INTEGER PRIMARY KEY,"
            " skin_id INTEGER NOT NULL REFERENCES skins (id) ON DELETE CASCADE,"
            " kind INTEGER NOT NULL CHECK (kind BETWEEN 0 AND 4),"
            " value INTEGER NOT NULL CHECK (value >= 0));"
            "CREATE INDEX skin_entries_by_skin ON skin_entries (skin_id, id)",
        },
    };
    return skins;
}

SkinStore::SkinStore(Database& db)
    : select_all_(db.prepare("SELECT id, name, worn FROM skins WHERE player_id = ?1 ORDER BY id")),
      select_one_(db.prepare("SELECT id, name, worn FROM skins WHERE player_id = ?1 AND id = ?2")),
      select_count_(db.prepare("SELECT COUNT(*) FROM skins WHERE player_id = ?1")),
      select_worn_(db.prepare("SELECT id, name, worn FROM skins WHERE player_id = ?1 AND worn = ?2")),
      insert_(db.prepare("INSERT INTO skins (player_id, name) VALUES (?1, ?2) RETURNING id")),
      update_name_(db.prepare("UPDATE skins SET name = ?2 WHERE id = ?1")),
      update_worn_(db.prepare("UPDATE skins SET worn = ?2 WHERE id = ?1")),
      delete_(db.prepare("DELETE FROM skins WHERE id = ?1")),
      select_entries_(db.prepare("SELECT id, kind, value FROM skin_entries WHERE skin_id = ?1 ORDER BY id")),
      insert_entry_(db.prepare("INSERT INTO skin_entries (skin_id, kind, value) VALUES (?1, ?2, ?3)")),
      delete_entry_(db.prepare("DELETE FROM skin_entries WHERE id = ?1")),
      delete_entries_(db.prepare("DELETE FROM skin_entries WHERE skin_id = ?1")) {}

std::vector<Skin> SkinStore::skins(PlayerId player) {
    std::vector<Skin> skins;
    Rows rows = select_all_.query({player});
    while (rows.next()) skins.push_back(read_skin(rows));
    return skins;
}

std::optional<Skin> SkinStore::find(PlayerId player, SkinId id) { return first_skin(select_one_.query({player, id})); }

int SkinStore::count(PlayerId player) { return static_cast<int>(select_count_.first_integer({player}).value_or(0)); }

// Meant for wearers 1 and 2, where the unique index allows one row at most; 0 could match several
// unworn skins, of which one is returned.
std::optional<Skin> SkinStore::worn_by(PlayerId player, int wearer) {
    return first_skin(select_worn_.query({player, std::int64_t{wearer}}));
}

// The new skin is unworn by the column's default and has no entries. RETURNING hands back the id
// the database chose, without a second query.
SkinId SkinStore::add(PlayerId player, std::string_view name) {
    const auto id = insert_.first_integer({player, name});
    if (!id) throw DatabaseError("skin insert returned no id");
    return *id;
}

void SkinStore::rename(SkinId id, std::string_view name) { update_name_.execute({id, name}); }
// To change the character from skin A to skin B, set A to 0 before B to 1; the other way round two
// rows would have the same player and wearer, and the unique index refuses the second.
void SkinStore::set_worn(SkinId id, int worn) { update_worn_.execute({id, std::int64_t{worn}}); }

// Entries go before the skin they refer to, as a foreign key without the cascade would refuse the
// reverse. These are two statements, so run them in a transaction to keep a failure between them
// from leaving a skin stripped of its entries.
void SkinStore::remove(SkinId id) {
    delete_entries_.execute({id});  // explicit, so it holds without the cascade too
    delete_.execute({id});
}

std::vector<SkinEntry> SkinStore::entries(SkinId skin) {
    std::vector<SkinEntry> entries;
    Rows rows = select_entries_.query({skin});
    while (rows.next()) entries.push_back({rows.integer(0), static_cast<int>(rows.integer(1)), rows.integer(2)});
    return entries;
}

// Adds a row each time, so a skin may have several entries of one kind. The table refuses kinds
// outside 0 to 4 and negative values.
void SkinStore::add_entry(SkinId skin, int kind, std::int64_t value) {
    insert_entry_.execute({skin, std::int64_t{kind}, value});
}

// Takes the entry's own id, not the skin's; both are plain 64-bit integers, so the compiler will
// not notice a mix-up.
void SkinStore::remove_entry(std::int64_t entry) { delete_entry_.execute({entry}); }
void SkinStore::clear_entries(SkinId skin) { delete_entries_.execute({skin}); }

}  // namespace pq::server
