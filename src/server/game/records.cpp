/*
 * Turns pieces, item stacks and heroes into text records and reply fields. Values inside a record
 * are joined by '[' and element tags by ']', with nothing naming them, so a changed order changes
 * what they mean.
 */
#include "server/game/records.hpp"

#include <initializer_list>

#include "net/wire.hpp"
#include "server/game/piece_roll.hpp"

namespace pq::server::records {

namespace {

std::string joined_fields(std::initializer_list<long long> fields) {
    std::string record;
    for (const long long field : fields) {
        if (!record.empty()) record += '[';
        record += net::render_int(field);
    }
    return record;
}

}  // namespace

std::string wuqi(const Piece& p) {
    return joined_fields({p.id, p.level, p.locked ? 1 : 0, p.worn, p.quality, p.kind, p.bound ? 1 : 0, p.enhancement});
}

std::string wupin(const ItemStack& s) { return joined_fields({s.id, s.kind, s.count, s.bound ? 1 : 0, s.listed, s.price}); }

void add_piece_stats(Reply& reply, const content::EquipmentRules& rules, const Piece& piece) {
    // The stats go out with enhancement and rank applied, not as stored on the piece.
    const StatValues stats = effective_stats(rules, piece);
    for (const Stat stat : all_stats) reply.field(stats[stat]);
    reply.field(piece.mutation);
}

// Elements 1, 1 and 3 give "1]1]3". A piece with none gives an empty text, which add_piece_parts
// still adds as a field, so the number of parts stays the same.
std::string element_tags(const Piece& piece) {
    std::string elements;
    for (const int element : piece.elements) {
        if (!elements.empty()) elements += ']';
        elements += std::to_string(element);
    }
    return elements;
}

void add_piece_parts(Reply& reply, const content::EquipmentRules& rules, const Piece& piece) {
    add_piece_stats(reply, rules, piece);
    reply.field(element_tags(piece));
}

std::string juese(const Hero& h) { return joined_fields({h.kind, h.grade, h.id}); }

}  // namespace pq::server::records
