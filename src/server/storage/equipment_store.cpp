#include "server/storage/equipment_store.hpp"

#include <string>

namespace pq::server {

namespace {

constexpr std::string_view equipment_columns =
    "id, level, locked, worn, quality, kind, bound, enhancement, rank, mutation, refined, elements,"
    " health, attack, magic, defence, speed";

// Element tags are kept as digits, "024" for metal, water and earth.
std::string element_text(const std::vector<int>& elements) {
    std::string text;
    for (const int element : elements) text += static_cast<char>('0' + element);
    return text;
}

std::vector<int> element_list(const std::string& text) {
    std::vector<int> elements;
    for (const char c : text)
        if (c >= '0' && c <= '9') elements.push_back(c - '0');
    return elements;
}

Piece read_piece(const Rows& rows) {
    Piece p;
    p.id = rows.integer(0);
    p.level = static_cast<int>(rows.integer(1));
    p.locked = rows.integer(2) != 0;
    p.worn = static_cast<int>(rows.integer(3));
    p.quality = static_cast<int>(rows.integer(4));
    p.kind = static_cast<int>(rows.integer(5));
    p.bound = rows.integer(6) != 0;
    p.enhancement = static_cast<int>(rows.integer(7));
    p.rank = static_cast<int>(rows.integer(8));
    p.mutation = static_cast<int>(rows.integer(9));
    p.refined = static_cast<int>(rows.integer(10));
    p.elements = element_list(rows.text(11));
    for (std::size_t s = 0; s < stat_count; ++s) p.stats.values[s] = rows.integer(12 + static_cast<int>(s));
    return p;
}

std::optional<Piece> first_equipment(Rows rows) {
    if (!rows.next()) return std::nullopt;
    return read_piece(rows);
}

// Offer queries add the seller and the price after the piece's own columns.
constexpr int seller_column = 17;
constexpr int price_column = 18;

PieceOffer read_offer(const Rows& rows) {
    return {rows.integer(seller_column), read_piece(rows), rows.integer(price_column)};
}

std::vector<PieceOffer> all_offers(Rows rows) {
    std::vector<PieceOffer> offers;
    while (rows.next()) offers.push_back(read_offer(rows));
    return offers;
}

}  // namespace

const Schema& EquipmentStore::schema() {
    static const Schema equipment{
        "equipment",
        {
            "CREATE TABLE equipment ("
            " id INTEGER PRIMARY KEY,"
            " player_id INTEGER NOT NULL REFERENCES accounts (id),"
            " level INTEGER NOT NULL CHECK (level >= 1),"
            " locked INTEGER NOT NULL DEFAULT 0 CHECK (locked IN (0, 1)),"
            " worn INTEGER NOT NULL DEFAULT 0 CHECK (worn BETWEEN -5 AND 5),"
            " quality INTEGER NOT NULL CHECK (quality BETWEEN 0 AND 4),"
            " kind INTEGER NOT NULL CHECK (kind BETWEEN 0 AND 4),"
            " bound INTEGER NOT NULL DEFAULT 0 CHECK (bound IN (0, 1)),"
            " enhancement INTEGER NOT NULL DEFAULT 0 CHECK (enhancement >= 0),"
            " rank INTEGER NOT NULL DEFAULT 0 CHECK (rank >= 0),"
            " mutation INTEGER NOT NULL DEFAULT 0 CHECK (mutation BETWEEN 0 AND 16),"
            " refined INTEGER NOT NULL DEFAULT 0 CHECK (refined BETWEEN 0 AND 16),"
            " elements TEXT NOT NULL DEFAULT '',"
            " health INTEGER NOT NULL, attack INTEGER NOT NULL, magic INTEGER NOT NULL,"
            " defence INTEGER NOT NULL, speed INTEGER NOT NULL);"
            "CREATE INDEX equipment_by_player ON equipment (player_id, id);"
            // One piece per slot of each fighter, enforced by the database itself.
            "CREATE UNIQUE INDEX equipment_one_per_slot ON equipment (player_id, worn) WHERE worn <> 0",
            // The market: a piece on offer has a price and stays its seller's until sold.
            "ALTER TABLE equipment ADD COLUMN offer_price INTEGER NOT NULL DEFAULT 0 CHECK (offer_price >= 0);"
            "CREATE INDEX equipment_offers ON equipment (kind, offer_price, id) WHERE offer_price > 0;"
            "CREATE INDEX equipment_offers_by_seller ON equipment (player_id, id) WHERE offer_price > 0",
        },
    };
    return equipment;
}

EquipmentStore::EquipmentStore(Database& db)
    : select_all_(db.prepare("SELECT " + std::string(equipment_columns) + " FROM equipment WHERE player_id = ?1 AND offer_price = 0 ORDER BY id")),
      select_one_(db.prepare("SELECT " + std::string(equipment_columns) + " FROM equipment WHERE player_id = ?1 AND id = ?2 AND offer_price = 0")),
      select_worn_(
          db.prepare("SELECT " + std::string(equipment_columns) + " FROM equipment WHERE player_id = ?1 AND worn = ?2")),
      select_worn_by_(db.prepare("SELECT " + std::string(equipment_columns) +
                                 " FROM equipment WHERE player_id = ?1 AND worn * ?2 > 0 AND offer_price = 0 ORDER BY id")),
      select_count_(db.prepare("SELECT COUNT(*) FROM equipment WHERE player_id = ?1 AND offer_price = 0")),
      insert_(db.prepare(
          "INSERT INTO equipment (player_id, level, locked, worn, quality, kind, bound, enhancement, rank,"
          " mutation, refined, elements, health, attack, magic, defence, speed)"
          " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17) RETURNING id")),
      update_worn_(db.prepare("UPDATE equipment SET worn = ?2 WHERE id = ?1")),
      update_locked_(db.prepare("UPDATE equipment SET locked = ?2 WHERE id = ?1")),
      update_enhancement_(db.prepare("UPDATE equipment SET enhancement = ?2 WHERE id = ?1")),
      update_rank_(db.prepare("UPDATE equipment SET rank = ?2 WHERE id = ?1")),
      update_mutations_(db.prepare("UPDATE equipment SET mutation = ?2, refined = ?3, bound = ?4 WHERE id = ?1")),
      delete_(db.prepare("DELETE FROM equipment WHERE id = ?1")),
      update_offer_(db.prepare("UPDATE equipment SET offer_price = ?2 WHERE id = ?1")),
      select_offer_(db.prepare("SELECT " + std::string(equipment_columns) +
                               ", player_id, offer_price FROM equipment WHERE id = ?1 AND offer_price > 0")),
      select_offers_(db.prepare("SELECT " + std::string(equipment_columns) +
                                ", player_id, offer_price FROM equipment WHERE offer_price > 0 AND kind = ?3"
                                " AND level BETWEEN ?1 AND ?2 AND player_id <> ?4 ORDER BY offer_price, id LIMIT ?5")),
      select_offers_of_(db.prepare("SELECT " + std::string(equipment_columns) +
                                   ", player_id, offer_price FROM equipment WHERE player_id = ?1 AND offer_price > 0"
                                   " ORDER BY id")),
      hand_over_(db.prepare("UPDATE equipment SET player_id = ?2, offer_price = 0, worn = 0 WHERE id = ?1")),
      select_any_(db.prepare("SELECT " + std::string(equipment_columns) + " FROM equipment WHERE id = ?1")) {}

std::vector<Piece> EquipmentStore::pieces(PlayerId player) {
    std::vector<Piece> pieces;
    Rows rows = select_all_.query({player});
    while (rows.next()) pieces.push_back(read_piece(rows));
    return pieces;
}

std::optional<Piece> EquipmentStore::find(PlayerId player, PieceId id) { return first_equipment(select_one_.query({player, id})); }

std::vector<Piece> EquipmentStore::worn_by(PlayerId player, bool character) {
    std::vector<Piece> pieces;
    Rows rows = select_worn_by_.query({player, std::int64_t{character ? 1 : -1}});
    while (rows.next()) pieces.push_back(read_piece(rows));
    return pieces;
}

std::optional<Piece> EquipmentStore::worn_in(PlayerId player, int worn) {
    return first_equipment(select_worn_.query({player, std::int64_t{worn}}));
}

int EquipmentStore::count(PlayerId player) { return static_cast<int>(select_count_.first_integer({player}).value_or(0)); }

PieceId EquipmentStore::add(PlayerId player, const Piece& p) {
    const std::string elements = element_text(p.elements);
    const auto id = insert_.first_integer(
        {player, std::int64_t{p.level}, std::int64_t{p.locked}, std::int64_t{p.worn}, std::int64_t{p.quality},
         std::int64_t{p.kind}, std::int64_t{p.bound}, std::int64_t{p.enhancement}, std::int64_t{p.rank},
         std::int64_t{p.mutation}, std::int64_t{p.refined}, std::string_view(elements), p.stats[Stat::health],
         p.stats[Stat::attack], p.stats[Stat::magic], p.stats[Stat::defence], p.stats[Stat::speed]});
    if (!id) throw DatabaseError("equipment insert returned no id");
    return *id;
}

void EquipmentStore::set_worn(PieceId id, int worn) { update_worn_.execute({id, std::int64_t{worn}}); }
void EquipmentStore::set_locked(PieceId id, bool locked) { update_locked_.execute({id, std::int64_t{locked}}); }
void EquipmentStore::set_enhancement(PieceId id, int enhancement) {
    update_enhancement_.execute({id, std::int64_t{enhancement}});
}
void EquipmentStore::set_rank(PieceId id, int rank) { update_rank_.execute({id, std::int64_t{rank}}); }
void EquipmentStore::set_mutations(PieceId id, int mutation, int refined, bool bound) {
    update_mutations_.execute({id, std::int64_t{mutation}, std::int64_t{refined}, std::int64_t{bound}});
}
void EquipmentStore::remove(PieceId id) { delete_.execute({id}); }

void EquipmentStore::set_offer(PieceId id, std::int64_t price) { update_offer_.execute({id, price}); }

std::optional<PieceOffer> EquipmentStore::offer(PieceId id) {
    Rows rows = select_offer_.query({id});
    if (!rows.next()) return std::nullopt;
    return read_offer(rows);
}

std::vector<PieceOffer> EquipmentStore::offers(int min_level, int max_level, int kind, PlayerId except, int limit) {
    return all_offers(select_offers_.query(
        {std::int64_t{min_level}, std::int64_t{max_level}, std::int64_t{kind}, except, std::int64_t{limit}}));
}

std::vector<PieceOffer> EquipmentStore::offers_of(PlayerId seller) { return all_offers(select_offers_of_.query({seller})); }

void EquipmentStore::hand_over(PieceId id, PlayerId to) { hand_over_.execute({id, to}); }

std::optional<Piece> EquipmentStore::any(PieceId id) { return first_equipment(select_any_.query({id})); }

}  // namespace pq::server
