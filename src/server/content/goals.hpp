#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "server/content/content_reader.hpp"
#include "server/game/events.hpp"

namespace pq::server::content {

struct ItemRules;

/// How a goal's progress moves with the events it counts.
enum class Measure {
    count,    ///< each event adds one (battles won, a feature used)
    sum,      ///< each event adds its amount (gold, items)
    highest,  ///< the largest amount seen (the level reached)
};

/// Something a quest or an achievement asks the player to do, counted from the events.
struct Goal {
    EventKind event = EventKind::feature_used;
    std::string feature;  ///< for feature_used: which feature ("enhance", "mine_search", ...)
    std::int64_t target = 1;
    Measure measure = Measure::count;

    bool counts(const GameEvent& event) const;
    /// The progress after `event`, which the goal counts.
    std::int64_t advanced(std::int64_t progress, const GameEvent& event) const;
};

/// What finishing a quest or an achievement gives.
struct Reward {
    struct Items {
        int kind = 0;
        std::int64_t count = 0;
    };
    std::int64_t gold = 0;
    std::int64_t experience = 0;
    std::vector<Items> items;
    int member_days = 0;      ///< membership time
    int double_minutes = 0;   ///< double battle rewards for this long

    /// "1000金币 200经验 强化石×5", as the quest panels show it.
    std::string text(const ItemRules& items) const;
};

/// `{"event": "feature_used", "feature": "enhance", "target": 3}`; the measure follows
/// from the event kind.
Goal parse_goal(const Entry& entry);
/// `{"gold": 1000, "experience": 200, "items": [{"kind": 7, "count": 5}], "member_days": 3,
/// "double_minutes": 30}`, every key optional.
Reward parse_reward(const Entry& entry, const ItemRules& items);

}  // namespace pq::server::content
