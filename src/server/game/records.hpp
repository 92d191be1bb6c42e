#pragma once

#include <string>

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
/// kind [ grade [ id: kind first, identifier last
std::string juese(const Hero& hero);

}  // namespace pq::server::records
