/*
 * Stores player-owned cities, grouped by region and band, and which city each player is visiting.
 * The city queries share one column list and one row reader, so a city comes back in full however
 * it was looked up. Changes go through narrow updates of single properties. Tolls gather in
 * pending through add_pending until take_pending hands over the sum and resets it.
 */
#include "server/storage/city_store.hpp"

namespace pq::server {

namespace {

// read_city picks columns by position, so a change to this order has to be made there too.
constexpr std::string_view city_columns = "id, owner, region, band, name, level, bonus1, bonus2, bonus3, toll, pending";

// The caller must already have moved rows onto a row with next. The three bonuses come from
// columns 6, 7 and 8.
City read_city(const Rows& rows) {
    City city;
    city.id = rows.integer(0);
    city.owner = rows.integer(1);
    city.region = static_cast<int>(rows.integer(2));
    city.band = static_cast<int>(rows.integer(3));
    city.name = rows.text(4);
    city.level = static_cast<int>(rows.integer(5));
    for (int i = 0; i < 3; ++i) city.bonuses[static_cast<std::size_t>(i)] = static_cast<int>(rows.integer(6 + i));
    city.toll = rows.integer(9);
    city.pending = rows.integer(10);
    return city;
}

// Looks at one row at most, which is enough because both callers search by a unique column, id or
// owner.
std::optional<City> first_city(Rows rows) {
    if (!rows.next()) return std::nullopt;
    return read_city(rows);
}

// The where text is pasted in as it is; callers pass fixed clauses and bind the values through
// placeholders.
std::string select(std::string_view where) { return "SELECT " + std::string(city_columns) + " FROM cities " + std::string(where); }

}  // namespace

// The UNIQUE owner limits a player to one city, so adding a second one fails. In city_visits the
// player is the key, so a player visits one city at a time.
const Schema& CityStore::schema() {
    static const Schema cities{
        "cities",
        {
            "CREATE TABLE cities ("
            " id INTEGER PRIMARY KEY,"
            " owner INTEGER NOT NULL UNIQUE REFERENCES accounts (id),"
            " region INTEGER NOT NULL CHECK (region >= 1),"
            " band INTEGER NOT NULL CHECK (band >= 0),"
            " name TEXT NOT NULL,"
            " level INTEGER NOT NULL CHECK (level >= 1),"
            " bonus1 INTEGER NOT NULL, bonus2 INTEGER NOT NULL, bonus3 INTEGER NOT NULL,"
            " toll INTEGER NOT NULL CHECK (toll >= 0),"
            " pending INTEGER NOT NULL CHECK (pending >= 0));"
            "CREATE INDEX cities_by_band ON cities (region, band, id);"
            "CREATE TABLE city_visits ("
            " player_id INTEGER PRIMARY KEY REFERENCES accounts (id),"
            " city_id INTEGER NOT NULL REFERENCES cities (id))",
        },
    };
    return cities;
}

// In the updates ?1 is the city and the new values start at ?2. Pending is raised inside the SQL,
// so an amount of 15 on top of 40 gives 55 without the caller reading it first.
CityStore::CityStore(Database& db)
    : select_band_(db.prepare(select("WHERE region = ?1 AND band = ?2 ORDER BY id"))),
      count_band_(db.prepare("SELECT COUNT(*) FROM cities WHERE region = ?1 AND band = ?2")),
      select_one_(db.prepare(select("WHERE id = ?1"))),
      select_owned_(db.prepare(select("WHERE owner = ?1"))),
      insert_(db.prepare(
          "INSERT INTO cities (owner, region, band, name, level, bonus1, bonus2, bonus3, toll, pending)"
          " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, 0) RETURNING id")),
      update_toll_(db.prepare("UPDATE cities SET toll = ?2 WHERE id = ?1")),
      update_bonuses_(db.prepare("UPDATE cities SET bonus1 = ?2, bonus2 = ?3, bonus3 = ?4 WHERE id = ?1")),
      update_level_(db.prepare("UPDATE cities SET level = ?2 WHERE id = ?1")),
      add_pending_(db.prepare("UPDATE cities SET pending = pending + ?2 WHERE id = ?1")),
      take_pending_(db.prepare("UPDATE cities SET pending = 0 WHERE id = ?1")),
      select_visit_(db.prepare("SELECT city_id FROM city_visits WHERE player_id = ?1")),
      upsert_visit_(db.prepare(
          "INSERT INTO city_visits (player_id, city_id) VALUES (?1, ?2)"
          " ON CONFLICT (player_id) DO UPDATE SET city_id = excluded.city_id")),
      delete_visit_(db.prepare("DELETE FROM city_visits WHERE player_id = ?1")) {}

// Sorted by id, so the order stays the same from call to call; an unused band gives an empty list.
std::vector<City> CityStore::in_band(int region, int band) {
    std::vector<City> cities;
    Rows rows = select_band_.query({std::int64_t{region}, std::int64_t{band}});
    while (rows.next()) cities.push_back(read_city(rows));
    return cities;
}

int CityStore::count_in_band(int region, int band) {
    return static_cast<int>(count_band_.first_integer({std::int64_t{region}, std::int64_t{band}}).value_or(0));
}

std::optional<City> CityStore::find(CityId id) { return first_city(select_one_.query({id})); }

std::optional<City> CityStore::owned_by(PlayerId owner) { return first_city(select_owned_.query({owner})); }

// The id and pending fields of c are ignored: the database assigns the id, and a new city starts
// with nothing pending.
CityId CityStore::add(const City& c) {
    const auto id = insert_.first_integer({c.owner, std::int64_t{c.region}, std::int64_t{c.band}, std::string_view(c.name),
                                           std::int64_t{c.level}, std::int64_t{c.bonuses[0]}, std::int64_t{c.bonuses[1]},
                                           std::int64_t{c.bonuses[2]}, c.toll});
    if (!id) throw DatabaseError("city insert returned no id");
    return *id;
}

// An id that matches no city changes no row, and the caller is not told; the other setters and
// add_pending work the same way.
void CityStore::set_toll(CityId id, std::int64_t toll) { update_toll_.execute({id, toll}); }

void CityStore::set_bonuses(CityId id, const std::array<int, 3>& b) {
    update_bonuses_.execute({id, std::int64_t{b[0]}, std::int64_t{b[1]}, std::int64_t{b[2]}});
}

void CityStore::set_level(CityId id, int level) { update_level_.execute({id, std::int64_t{level}}); }

void CityStore::add_pending(CityId id, std::int64_t amount) { add_pending_.execute({id, amount}); }

// The amount is read before the update clears it, and the city copy still holds it afterwards:
// with 55 pending, the first call returns 55 and the next 0. A missing city also gives 0.
std::int64_t CityStore::take_pending(CityId id) {
    // Read and emptied inside the caller's transaction, so no toll paid between is lost.
    const auto city = find(id);
    if (!city) return 0;
    take_pending_.execute({id});
    return city->pending;
}

std::optional<CityId> CityStore::visiting(PlayerId player) { return select_visit_.first_integer({player}); }

// A new visit overwrites the earlier one, so there is no need to call leave when moving between
// cities.
void CityStore::visit(PlayerId player, CityId city) { upsert_visit_.execute({player, city}); }

void CityStore::leave(PlayerId player) { delete_visit_.execute({player}); }

}  // namespace pq::server
