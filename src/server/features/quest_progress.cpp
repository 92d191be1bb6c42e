/*
 * Turns game events into stored quest progress and answers how far a goal has come. An event is
 * first matched against the current main quest, today's daily quest and the achievements not yet
 * done, and a ledger is opened only when one of them counts it. Main and daily quests merely
 * gather progress here and wait for a claim, while an achievement is paid as soon as it is
 * reached. The displayed text and the reached test rest on the same capped figure, so the two
 * cannot disagree.
 */
#include "server/features/quest_progress.hpp"

#include <algorithm>

#include "server/features/player_level.hpp"
#include "server/game/grant_reward.hpp"
#include "server/game/ledger.hpp"
#include "server/game/reward_rules.hpp"
#include "server/services.hpp"

namespace pq::server {

using content::Goal;

// Caps at the target, so 12 of 10 shows as 10/10. A level goal takes the higher of the stored
// progress and the current level: stored 0, level 30 and target 50 give 30.
std::int64_t effective_progress(Services& services, PlayerId player, const Goal& goal, std::int64_t progress) {
    if (goal.event == EventKind::level_reached)
        progress = std::max<std::int64_t>(progress, player_level(services, player));
    return std::min(progress, goal.target);
}

std::string progress_text(Services& services, PlayerId player, const Goal& goal, std::int64_t progress) {
    return std::to_string(effective_progress(services, player, goal, progress)) + "/" + std::to_string(goal.target);
}

bool reached(Services& services, PlayerId player, const Goal& goal, std::int64_t progress) {
    return effective_progress(services, player, goal, progress) >= goal.target;
}

std::int64_t today(Services& services) {
    return game_day(services.unix_time(), services.settings.day_start_utc_offset_minutes);
}

// With five quests and not_this 2, the draw runs from 0 to 3: 0 and 1 stand, 2 becomes 3 and 3
// becomes 4, so 2 cannot come up. An index outside the pool, such as -1, excludes nothing.
int draw_daily(Services& services, int not_this) {
    const int size = static_cast<int>(services.content.quests.daily.size());
    if (not_this < 0 || not_this >= size) return static_cast<int>(services.random.between(0, size - 1));
    // One of the others, each as likely.
    const int drawn = static_cast<int>(services.random.between(0, size - 2));
    return drawn >= not_this ? drawn + 1 : drawn;
}

DailyQuestState daily_for(Services& services, PlayerId player, std::int64_t day) {
    DailyQuestState state = services.quests.daily_quest(player);
    if (state.day == day) return state;
    // The old day's quest is passed on so that the new day does not open with the same one.
    return {day, draw_daily(services, state.quest), 0, 0};
}

void count_quest_event(Services& services, const GameEvent& event) {
    const auto& rules = services.content.quests;
    const PlayerId player = event.player;

    // Reads first: most events count toward nothing and write nothing.
    MainQuestState main = services.quests.main_quest(player);
    const bool main_counts = main.step < static_cast<int>(rules.main.size()) &&
                             rules.main[static_cast<std::size_t>(main.step)].goal.counts(event);
    // A day's quest counts from its first look, which draws it.
    DailyQuestState daily = services.quests.daily_quest(player);
    // The sign test must come before the lookup, because -1 marks a day whose quests are all done.
    const bool daily_counts = daily.day == today(services) && daily.quest >= 0 &&
                              rules.daily[static_cast<std::size_t>(daily.quest)].goal.counts(event);
    std::map<int, AchievementState> achievements = services.quests.achievements(player);
    std::vector<int> counted;
    for (std::size_t i = 0; i < rules.achievements.size(); ++i) {
        const auto state = achievements.find(static_cast<int>(i));
        // Leaving out achievements already done is what keeps their reward from being paid again.
        if ((state == achievements.end() || !state->second.done) && rules.achievements[i].goal.counts(event))
            counted.push_back(static_cast<int>(i));
    }
    if (!main_counts && !daily_counts && counted.empty()) return;

    Ledger ledger(services);
    if (main_counts) {
        const Goal& goal = rules.main[static_cast<std::size_t>(main.step)].goal;
        main.progress = goal.advanced(main.progress, event);
        services.quests.set_main_quest(player, main);
    }
    if (daily_counts) {
        daily.progress = rules.daily[static_cast<std::size_t>(daily.quest)].goal.advanced(daily.progress, event);
        services.quests.set_daily_quest(player, daily);
    }
    for (const int index : counted) {
        const content::Quest& achievement = rules.achievements[static_cast<std::size_t>(index)];
        // An achievement without a stored state starts from a default one, which this lookup adds
        // to the local map.
        AchievementState state = achievements[index];
        state.progress = achievement.goal.advanced(state.progress, event);
        state.done = reached(services, player, achievement.goal, state.progress);
        services.quests.set_achievement(player, index, state);
        if (state.done) {
            grant_reward(ledger, player, achievement.reward, true);
            ledger.push(player, notice("达成成就:" + achievement.name + ",获得" + achievement.reward.text(services.content.items)));
        }
    }
    ledger.commit();
}

}  // namespace pq::server
