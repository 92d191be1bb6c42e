#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "server/content/content_reader.hpp"
#include "server/content/goals.hpp"

namespace pq::server::content {

/// A quest or an achievement: what it says, what it asks and what it gives.
struct Quest {
    std::string name;  ///< a daily quest's title, an achievement's name; unused for main quests
    std::string text;  ///< the description the panel shows
    Goal goal;
    Reward reward;
};

/// Main quests, daily quests, the experience pool, achievements and membership (quests.json).
struct QuestRules {
    std::vector<Quest> main;  ///< the chain, in order

    std::vector<Quest> daily;     ///< the pool a day's quests are drawn from
    int daily_per_day = 5;        ///< quests a player can finish or give up in a game day
    std::int64_t daily_refresh_gold = 500;

    int pool_unlock_level = 80;
    int pool_exchanges_per_day = 5;
    int pool_member_extra_exchanges = 5;
    int pool_cost_item = 9;         ///< 异界粉尘
    std::int64_t pool_cost_count = 12;
    int pool_percent_of_level = 5;  ///< one exchange: this share of the experience to the next level

    static constexpr std::size_t achievements_per_page = 12;
    static constexpr std::size_t achievement_pages = 2;
    std::vector<Quest> achievements;  ///< two pages of twelve
};

QuestRules parse_quest_rules(const Entry& root, const ItemRules& items);

}  // namespace pq::server::content
