#pragma once

#include <string>

#include "server/content/equipment_rules.hpp"
#include "server/reply.hpp"
#include "server/storage/equipment_store.hpp"
#include "server/storage/hero_store.hpp"
#include "server/storage/item_store.hpp"

// The records replies carry, each as its fields joined by '[' in the order the client
// decodes them.
namespace pq::server::records {

/// id [ level [ locked [ worn [ quality [ kind [ bound [ enhancement
std::string wuqi(const Piece& piece);
/// id [ kind [ count [ bound [ listed [ price
std::string wupin(const ItemStack& stack);
/// Appends a piece's five stats as worn (enhancement and rank applied) and its mutation.
void add_piece_stats(Reply& reply, const content::EquipmentRules& rules, const Piece& piece);
/// A piece's element tags joined by ']', "" for none.
std::string element_tags(const Piece& piece);
/// Its stats, mutation and element tags: a piece in the equipment detail.
void add_piece_parts(Reply& reply, const content::EquipmentRules& rules, const Piece& piece);
/// kind [ grade [ id: kind first, identifier last
std::string juese(const Hero& hero);

}  // namespace pq::server::records
