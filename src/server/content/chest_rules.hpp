#pragma once

#include <array>
#include <cstdint>

#include "server/content/content_reader.hpp"
#include "server/content/stats.hpp"

namespace pq::server::content {

/// The treasure chest and the treasures it yields (chest.json).
struct ChestRules {
    static constexpr int qualities = 8;   ///< 普通 … 圣人, numbered 1 to 8 on the wire
    static constexpr int trigrams = 8;    ///< 乾 … 兑, numbered 1 to 8
    static constexpr int effect_categories = 8;
    static constexpr int effect_steps = 8;
    static constexpr int max_effects = 5;  ///< the comparison card has five lines

    int chest_kind = 10;  ///< the backpack item an opening spends
    int progress_per_win = 1;
    int progress_needed_base = 20;
    int progress_needed_per_level = 2;
    int chests_per_level = 5;  ///< chests filled to raise the chest's level
    int max_level = 100;
    std::array<int, qualities> first_level_per_mille{};
    std::array<int, qualities> top_level_per_mille{};
    int guarantee_after = 30;        ///< openings without a high quality before one is sure
    int guarantee_lowest_quality = 5;  ///< 1-based: the qualities a guaranteed opening draws from
    StatValues stat_per_level;
    std::array<int, qualities> quality_percent{};
    int trigram_main_percent = 150;
    int roll_spread_percent = 10;
    std::array<int, qualities> effects_by_quality{};
    std::array<int, effect_steps> effect_step_weights{};
    std::int64_t discard_gold_per_level = 20;
    int history_kept = 50;
    /// The undo bin: discarded treasures stay this long, the newest this many, to be worn
    /// after all.
    int bin_keep_seconds = 1800;
    int bin_size = 6;
    /// The equipment quality each recycle switch (white, green, blue) covers.
    std::array<int, 3> recycle_switch_quality{};

    int progress_needed(int level) const { return progress_needed_base + progress_needed_per_level * level; }
    /// Quality weights (per mille, 0-based quality) at a chest level, moving in a straight
    /// line from the first level's to the top level's.
    std::array<int, qualities> rates(int level) const;
    /// The same weights on a guaranteed opening: only the high qualities, scaled to 1000.
    std::array<int, qualities> guaranteed_rates(int level) const;
};

ChestRules parse_chest_rules(const Entry& root);

}  // namespace pq::server::content
