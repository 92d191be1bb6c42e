#pragma once

#include <cstdint>
#include <map>
#include <optional>

#include "server/ids.hpp"
#include "server/storage/database.hpp"

namespace pq::server {

/// Where a player stands in the main quest chain.
struct MainQuestState {
    int step = 0;               ///< index into the chain; the chain's length once all are done
    std::int64_t progress = 0;  ///< toward the current step's goal
};

/// A player's daily quest, valid for one game day.
struct DailyQuestState {
    std::int64_t day = -1;      ///< the game day it belongs to; another day starts afresh
    int quest = -1;             ///< index into the pool; -1 once the day's quests are done
    std::int64_t progress = 0;
    int done = 0;               ///< quests claimed or given up that day
};

struct AchievementState {
    std::int64_t progress = 0;
    bool done = false;
};

/// Main and daily quests, the experience pool's daily count, achievements and the
/// double-reward time they give.
class QuestStore {
public:
    static const Schema& schema();

    explicit QuestStore(Database& db);

    MainQuestState main_quest(PlayerId player);
    void set_main_quest(PlayerId player, const MainQuestState& state);

    DailyQuestState daily_quest(PlayerId player);
    void set_daily_quest(PlayerId player, const DailyQuestState& state);

    /// Exchanges made from the experience pool on `day`.
    int pool_used(PlayerId player, std::int64_t day);
    void set_pool_used(PlayerId player, std::int64_t day, int used);

    /// Only the achievements the player has made progress on.
    std::map<int, AchievementState> achievements(PlayerId player);
    void set_achievement(PlayerId player, int achievement, const AchievementState& state);

    /// The Unix time double rewards end, nothing when they never began.
    std::optional<std::int64_t> double_until(PlayerId player);
    void set_double_until(PlayerId player, std::int64_t until);

private:
    Statement select_main_;
    Statement upsert_main_;
    Statement select_daily_;
    Statement upsert_daily_;
    Statement select_pool_;
    Statement upsert_pool_;
    Statement select_achievements_;
    Statement upsert_achievement_;
    Statement select_double_;
    Statement upsert_double_;
};

}  // namespace pq::server
