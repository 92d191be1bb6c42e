#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "server/content/content_reader.hpp"
#include "server/content/stats.hpp"

namespace pq::server::content {

/// A price that climbs by `step` each upgrade and starts again every `cycle` upgrades, as
/// the confirmation dialog shows it: base + (count mod cycle) × step.
struct CyclingPrice {
    std::int64_t base = 0;
    std::int64_t step = 0;
    int cycle = 1;

    std::int64_t at(int count) const { return base + static_cast<std::int64_t>(count % cycle) * step; }
};

/// The five immortal swords.
struct SwordRules {
    static constexpr int count = 5;
    int max_level = 200;
    int max_stars = 100;
    CyclingPrice level_gold;      ///< what the next level costs in gold
    CyclingPrice star_fragments;  ///< what the next star costs in the sword's own fragments
    std::array<int, count> fragment_kinds{};  ///< item kind of each sword's fragments
    StatValues per_level;                     ///< what each level of a sword adds, flat
    std::array<Stat, count> star_raises{};    ///< the stat each sword's stars raise
    int star_percent = 1;                     ///< percent of that stat per star
};

/// Impressions: lasting percents drawn from silver chests.
struct ImpressionRules {
    static constexpr int count = 4;
    int silver_chest_kind = 16;
    std::array<Stat, count> stats{};
    std::array<std::string, count> names;
    int max_percent = 30;
    /// Draw outcomes by weight: an impression point, sword fragments, gold.
    std::array<int, 3> weights{};
    int fragments_min = 10;
    int fragments_max = 30;
    std::int64_t gold_per_level = 100;
};

/// One divine artifact: what holding it adds, and what it is combined from.
struct Artifact {
    StatValues flat;
    StatValues percent;
    struct Ingredient {
        int artifact = 0;
        int count = 0;
    };
    std::vector<Ingredient> recipe;  ///< empty, or two ingredients
};

struct ArtifactRules {
    static constexpr int count = 39;
    static constexpr int difficulties = 3;
    int battles_per_day = 10;
    int material_count = 100;  ///< of material kind (artifact mod 5) + 1, to combine
    // The artifact battles: each artifact's own dungeon, guarded by monsters whose level
    // grows with the artifact's tier and the difficulty chosen.
    int unlock_level = 40;
    std::string guardian_name;
    int guardian_figure = 0;
    std::array<int, difficulties> guardians{};  ///< monsters per battle, by difficulty
    int monster_level_base = 10;
    int monster_level_per_tier = 12;
    int monster_level_per_difficulty = 10;
    std::array<int, difficulties> monster_stat_percent{};
    std::array<int, difficulties> drops{};  ///< of the artifact itself, for a win
    std::array<int, difficulties> silver_chest_chance_percent{};
    std::array<std::string, count> names;   ///< as the artifact panel shows them
    std::vector<Artifact> entries;

    static int tier(int artifact) { return artifact < 30 ? artifact / 3 : 10; }
    static int material_kind(int artifact) { return artifact % 5 + 1; }
    int monster_level(int artifact, int difficulty) const {
        return monster_level_base + monster_level_per_tier * tier(artifact) + monster_level_per_difficulty * difficulty;
    }
};

/// Five-element points: the element tags on a fighter's worn pieces.
struct ElementRules {
    static constexpr int count = 5;  ///< 金 木 水 火 土
    std::array<Stat, count> stats{};
    std::array<int, count> percent_per_point{};
};

/// relics.json.
struct RelicRules {
    SwordRules swords;
    ImpressionRules impressions;
    ArtifactRules artifacts;
    ElementRules elements;
};

RelicRules parse_relic_rules(const Entry& root, int item_kinds);

/// The stat a content file names ("health", "attack", ...); fails the entry otherwise.
Stat parse_stat(const Entry& entry);

}  // namespace pq::server::content
