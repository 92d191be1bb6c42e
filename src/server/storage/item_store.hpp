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

private:
    Statement select_all_;
    Statement select_one_;
    Statement select_held_;
    Statement insert_;
    Statement update_count_;
    Statement select_fruits_;
    Statement upsert_fruits_;
};

}  // namespace pq::server
