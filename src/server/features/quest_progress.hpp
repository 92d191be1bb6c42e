#pragma once

#include <cstdint>
#include <string>

#include "server/content/goals.hpp"
#include "server/game/events.hpp"
#include "server/storage/quest_store.hpp"

namespace pq::server {

class Services;

/// "3/10": a goal's progress as the panels show it. A level goal counts the level the
/// player has now, whenever the quest began.
std::string progress_text(Services& services, PlayerId player, const content::Goal& goal, std::int64_t progress);
/// The progress that counts toward the goal (see above).
std::int64_t effective_progress(Services& services, PlayerId player, const content::Goal& goal, std::int64_t progress);
bool reached(Services& services, PlayerId player, const content::Goal& goal, std::int64_t progress);

/// The game day now (turning at the configured midnight, as the daily bonus does).
std::int64_t today(Services& services);

/// The player's daily quest for `day`: the stored one, or a fresh day (a quest drawn,
/// nothing done) when the stored one belongs to another day. Not written.
DailyQuestState daily_for(Services& services, PlayerId player, std::int64_t day);
/// A pool index other than `not_this` (when the pool has another).
int draw_daily(Services& services, int not_this);

/// Counts one event into the player's main quest, daily quest and achievements; an
/// achievement reached pays its reward at once. Writes only when the event counts.
void count_quest_event(Services& services, const GameEvent& event);

}  // namespace pq::server
