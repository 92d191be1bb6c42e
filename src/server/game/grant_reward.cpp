/*
 * Pays out a reward through the caller's ledger and keeps the clock of double rewards. Nothing is
 * committed here, so the whole reward stands or falls with the caller's change.
 */
#include "server/game/grant_reward.hpp"

#include <algorithm>

#include "server/game/reward_rules.hpp"
#include "server/services.hpp"

namespace pq::server {

void grant_reward(Ledger& ledger, PlayerId player, const content::Reward& reward, bool bound) {
    Services& services = ledger.services();
    ledger.grant_gold(player, reward.gold);
    ledger.grant_experience(player, reward.experience);
    for (const auto& item : reward.items) ledger.grant_items(player, item.kind, item.count, bound);
    const std::int64_t now = services.unix_time();
    if (reward.member_days > 0) {
        // Time runs on from the later of now and the old end, so a lapsed membership does not
        // swallow new days. The double minutes below work alike: at 1000 with an end of 1600, 10
        // minutes move it to 2200.
        const std::int64_t from = std::max(now, services.rewards.member_until(player).value_or(0));
        services.rewards.set_member_until(player, from + std::int64_t{reward.member_days} * seconds_per_day);
        ledger.membership_changed(player);
    }
    if (reward.double_minutes > 0) {
        const std::int64_t from = std::max(now, services.quests.double_until(player).value_or(0));
        services.quests.set_double_until(player, from + std::int64_t{reward.double_minutes} * 60);
        ledger.double_reward_changed(player);
    }
}

// Rounds up, so 61 seconds read as 2 minutes.
std::int64_t double_minutes_left(Services& services, PlayerId player) {
    const std::int64_t left = services.quests.double_until(player).value_or(0) - services.unix_time();
    return left <= 0 ? 0 : (left + 59) / 60;
}

bool double_rewards_active(Services& services, PlayerId player) { return double_minutes_left(services, player) > 0; }


}  // namespace pq::server
