#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "server/content/battle_rules.hpp"
#include "server/content/content_reader.hpp"
#include "server/content/stats.hpp"

namespace pq::server::content {

/// A stack of an item kind a battle pays.
struct ItemReward {
    int kind = 0;
    std::int64_t count = 1;
    int weight = 1;  ///< where one of several is drawn
};

/// A hunting area: the client names thirty, of which its map shows six.
struct HuntingArea {
    std::string name;
    int min_level = 1;
    int max_level = 5;
    std::vector<std::string> monsters;
    std::vector<int> figures;  ///< one per monster name
};

/// One of the floor-climbing battle modes: its floor f fights `opponents` monsters of
/// level `level(f)` raised to `stat_percent`, and a win pays `gold(f)` and `items`.
struct ClimbRules {
    int unlock_level = 1;
    int daily_attempts = 10;
    Growth level;
    int opponents = 1;
    int stat_percent = 100;
    std::vector<std::string> names;  ///< by floor, the last one repeating
    int figure = 0;
    Growth gold;
    std::vector<ItemReward> items;

    int level_at(int floor) const { return static_cast<int>(level.base + level.per_level * floor); }
    std::int64_t gold_at(int floor) const { return gold.base + gold.per_level * floor; }
    const std::string& name_at(int floor) const;
};

/// The modes that climb floors, in the order of the battle store's mode numbers.
enum class Climb { lord, expedition, secret_realm, sky_city, boost, chest };
inline constexpr std::size_t climb_count = 6;

struct ExpeditionEffect {
    std::string text;  ///< what the offer and the effect list show
    Stat stat = Stat::attack;
    int percent = 0;
};

struct WorldBossRules {
    int unlock_level = 1;
    std::string name;
    int figure = 0;
    std::array<Growth, stat_count> stats{};  ///< by boss level
    int rounds = 8;                          ///< a challenge lasts at most this
    int respawn_seconds = 600;
    int challenge_cooldown_seconds = 60;
    std::int64_t gold_per_thousand_damage = 20;
    std::vector<ItemReward> defeat_items;    ///< for everyone who hit it, when it falls
};

struct CaveRules {
    int tiers = 20;
    int rooms_per_tier = 8;
    int seats = 6;  ///< the room view shows six occupants
    int unlock_level_per_tier = 10;
    int monster_level_per_tier = 10;
    int elites_min = 1;
    int elites_max = 3;
    int reward_percent = 150;
    std::vector<std::string> names;  ///< the guard, then the elite
    int figure = 0;

    int unlock_level(int tier) const { return tier * unlock_level_per_tier; }
    int monster_level(int tier) const { return (tier + 1) * monster_level_per_tier; }
    /// Each room keeps its own number of elites, spread over the range by a fixed rule.
    int elites(int tier, int room) const { return elites_min + (tier * 7 + room * 5) % (elites_max - elites_min + 1); }
};

/// Where and what players fight beyond one battle's mechanics (world.json): hunting
/// areas and their drops, the climbing modes, their bonuses, the expedition's effects,
/// rebirth, the world boss and the demon caves.
struct WorldRules {
    std::vector<HuntingArea> areas;
    int travel_level_slack = 5;  ///< an area may be entered from this many levels below it

    int opponents_min = 1;
    int opponents_max = 3;
    int elite_chance_percent = 10;
    int item_chance_percent = 30;
    std::vector<ItemReward> items;
    int piece_chance_percent = 8;
    std::vector<int> piece_quality_weights;

    std::array<ClimbRules, climb_count> climbs{};
    int sky_city_experience_half_percent_per_floor = 1;
    int boost_gold_percent_per_level = 5;
    int secret_realm_half_percent_per_floor = 1;

    int expedition_refreshes_per_day = 5;
    std::vector<ExpeditionEffect> expedition_effects;

    int rebirth_level = 130;
    int rebirth_percent = 10;

    WorldBossRules boss;
    CaveRules caves;

    /// What a hunter who was away is granted at the next sign-in.
    struct Away {
        int min_minutes = 5;       ///< shorter absences give nothing
        int max_hours = 8;         ///< longer ones count as this long
        int battles_per_hour = 300;
        int percent = 50;          ///< of what those battles would have paid
        int max_pieces = 5;
        int max_item_stacks = 50;
        int sample_minutes = 5;    ///< hunting shorter than this before leaving measures nothing
    } away;

    const ClimbRules& climb(Climb mode) const { return climbs[static_cast<std::size_t>(mode)]; }
    /// The level from which area `area` may be entered.
    int entry_level(int area) const;
    /// The highest area whose monsters are all at most `level`: the best a player of that
    /// level wins in without help.
    int fitting_area(int level) const;
};

WorldRules parse_world_rules(const Entry& root, int item_kinds, int max_level);

}  // namespace pq::server::content
