#include "server/storage/hero_store.hpp"

namespace pq::server {

namespace {

constexpr std::string_view hero_columns = "id, kind, grade, formation";

Hero read_hero(const Rows& rows) {
    return {rows.integer(0), static_cast<int>(rows.integer(1)), static_cast<int>(rows.integer(2)),
            static_cast<int>(rows.integer(3))};
}

std::optional<Hero> first_hero(Rows rows) {
    if (!rows.next()) return std::nullopt;
    return read_hero(rows);
}

}  // namespace

const Schema& HeroStore::schema() {
    static const Schema heroes{
        "heroes",
        {
            "CREATE TABLE heroes ("
            " id INTEGER PRIMARY KEY,"
            " player_id INTEGER NOT NULL REFERENCES accounts (id),"
            " kind INTEGER NOT NULL CHECK (kind >= 0),"
            " grade INTEGER NOT NULL CHECK (grade >= 0),"
            " formation INTEGER NOT NULL DEFAULT 0 CHECK (formation IN (0, 1, 2)));"
            "CREATE INDEX heroes_by_player ON heroes (player_id, id);"
            // One hero per formation and player, enforced by the database itself.
            "CREATE UNIQUE INDEX heroes_one_per_formation ON heroes (player_id, formation) WHERE formation > 0",
        },
    };
    return heroes;
}

HeroStore::HeroStore(Database& db)
    : select_roster_(db.prepare("SELECT " + std::string(hero_columns) + " FROM heroes WHERE player_id = ?1 ORDER BY id")),
      select_one_(db.prepare("SELECT " + std::string(hero_columns) + " FROM heroes WHERE player_id = ?1 AND id = ?2")),
      select_count_(db.prepare("SELECT COUNT(*) FROM heroes WHERE player_id = ?1")),
      select_formation_(
          db.prepare("SELECT " + std::string(hero_columns) + " FROM heroes WHERE player_id = ?1 AND formation = ?2")),
      insert_(db.prepare("INSERT INTO heroes (player_id, kind, grade, formation) VALUES (?1, ?2, ?3, ?4) RETURNING id")),
      update_grade_(db.prepare("UPDATE heroes SET grade = ?2 WHERE id = ?1")),
      update_kind_(db.prepare("UPDATE heroes SET kind = ?2 WHERE id = ?1")),
      update_formation_(db.prepare("UPDATE heroes SET formation = ?2 WHERE id = ?1")),
      delete_(db.prepare("DELETE FROM heroes WHERE id = ?1")) {}

std::vector<Hero> HeroStore::roster(PlayerId player) {
    std::vector<Hero> heroes;
    Rows rows = select_roster_.query({player});
    while (rows.next()) heroes.push_back(read_hero(rows));
    return heroes;
}

std::optional<Hero> HeroStore::find(PlayerId player, HeroId id) { return first_hero(select_one_.query({player, id})); }

int HeroStore::count(PlayerId player) {
    return static_cast<int>(select_count_.first_integer({player}).value_or(0));
}

std::optional<Hero> HeroStore::in_formation(PlayerId player, int formation) {
    return first_hero(select_formation_.query({player, std::int64_t{formation}}));
}

HeroId HeroStore::add(PlayerId player, int kind, int grade, int formation) {
    const auto id = insert_.first_integer({player, std::int64_t{kind}, std::int64_t{grade}, std::int64_t{formation}});
    if (!id) throw DatabaseError("hero insert returned no id");
    return *id;
}

void HeroStore::set_grade(HeroId id, int grade) { update_grade_.execute({id, std::int64_t{grade}}); }
void HeroStore::set_kind(HeroId id, int kind) { update_kind_.execute({id, std::int64_t{kind}}); }
void HeroStore::set_formation(HeroId id, int formation) { update_formation_.execute({id, std::int64_t{formation}}); }
void HeroStore::remove(HeroId id) { delete_.execute({id}); }

}  // namespace pq::server
