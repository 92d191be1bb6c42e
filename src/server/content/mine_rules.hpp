#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "server/content/content_reader.hpp"
#include "server/content/goals.hpp"

namespace pq::server::content {

/// The mine view and the spirit fields (mines.json).
struct MineRules {
    int unlock_level = 30;
    int fields = 80;           ///< views 0 to fields - 1; view -1 is the mine view
    int slots_per_view = 20;   ///< what the window shows
    int mines = 20;            ///< the mine view always holds this many
    std::int64_t maturing_seconds = 28800;
    std::int64_t occupy_cooldown_seconds = 1800;
    std::int64_t protection_seconds = 600;  ///< after an occupation nobody may attack the slot
    int max_held = 5;                       ///< slots one player may occupy at once
    int occupant_figure = 95;               ///< how the occupant's fighters are drawn in the battle
    std::int64_t search_gold = 1000;
    std::int64_t develop_gold = 3000;
    std::string mine_name = "矿脉";
    std::string field_name = "灵田";

    /// The three kinds (铁矿, 银矿, 金矿, as the client names them): how often a search
    /// finds each, and what a matured slot of the kind yields.
    static constexpr std::size_t kind_count = 3;
    std::array<int, kind_count> kind_weights{};
    std::array<Reward, kind_count> harvest{};

    static constexpr int mine_view = -1;
    bool is_view(std::int64_t view) const { return view == mine_view || (view >= 0 && view < fields); }
};

MineRules parse_mine_rules(const Entry& root, const ItemRules& items);

}  // namespace pq::server::content
