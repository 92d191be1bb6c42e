#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "server/content/stats.hpp"
#include "server/ids.hpp"
#include "server/storage/database.hpp"

namespace pq::server {

using StackId = std::int64_t;

/// One stack of the backpack: all the player's items of one kind and binding.
struct ItemStack {
    StackId id = 0;
    int kind = 0;
    bool bound = false;
    std::int64_t count = 0;   ///< held, not counting those listed on the market
    std::int64_t listed = 0;  ///< offered on the market
    std::int64_t price = 0;   ///< the asking price of that offer
};

/// A tradable stack with items on offer: the offer's id is the stack's.
struct ItemOffer {
    PlayerId seller = 0;
    ItemStack stack;
};

/// Attribute fruits on offer; they left the seller's fruits when the offer was made.
struct FruitOffer {
    std::int64_t id = 0;
    PlayerId seller = 0;
    int kind = 0;
    std::int64_t count = 0;
    std::int64_t price = 0;  ///< each
};

/// The backpack and the attribute fruits. A stack, once made, stays (a count of 0 is
/// drawn as an empty stack), so the client's list and the table keep the same entries.
class ItemStore {
public:
    static const Schema& schema();

    explicit ItemStore(Database& db);

    std::vector<ItemStack> stacks(PlayerId player);
    std::optional<ItemStack> stack(PlayerId player, int kind, bool bound);
    /// Held items of a kind, bound and tradable together.
    std::int64_t held(PlayerId player, int kind);

    /// Makes the stack (with count 0) when the player has none of that kind and binding;
    /// true when it was made.
    bool ensure_stack(PlayerId player, int kind, bool bound);
    /// Sets a stack's held count.
    void set_count(PlayerId player, int kind, bool bound, std::int64_t count);

    /// Fruits held, by attribute 0..2.
    std::array<std::int64_t, attribute_count> fruits(PlayerId player);
    void set_fruits(PlayerId player, int kind, std::int64_t count);

    // --- the market ----------------------------------------------------------------------------
    /// Any stack by id, with its owner.
    std::optional<ItemOffer> stack_by_id(StackId id);
    /// Sets a stack's held and offered counts and the offer's price together.
    void set_offer(StackId id, std::int64_t held, std::int64_t listed, std::int64_t price);
    /// Stacks of `kind` with items on offer, cheapest first, at most `limit`.
    std::vector<ItemOffer> offers_of_kind(int kind, int limit);

    std::int64_t add_fruit_offer(PlayerId seller, int kind, std::int64_t count, std::int64_t price,
                                 std::int64_t listed_at);
    std::optional<FruitOffer> fruit_offer(std::int64_t id);
    /// Offers of one fruit kind, cheapest first, at most `limit`.
    std::vector<FruitOffer> fruit_offers(int kind, int limit);
    /// The seller's offers made before `before` (Unix seconds), oldest first.
    std::vector<FruitOffer> fruit_offers_listed_before(PlayerId seller, std::int64_t before);
    void remove_fruit_offer(std::int64_t id);
    /// How many fruits of `kind` the player has on offer.
    std::int64_t fruits_offered(PlayerId player, int kind);

private:
    Statement select_all_;
    Statement select_one_;
    Statement select_held_;
    Statement insert_;
    Statement update_count_;
    Statement select_fruits_;
    Statement upsert_fruits_;
    Statement select_by_id_;
    Statement update_offer_;
    Statement select_offers_;
    Statement insert_fruit_offer_;
    Statement select_fruit_offer_;
    Statement select_fruit_offers_;
    Statement select_fruit_offers_before_;
    Statement delete_fruit_offer_;
    Statement select_fruits_offered_;
};

}  // namespace pq::server
