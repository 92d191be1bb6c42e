#pragma once

#include <cstdint>

#include "server/content/goals.hpp"
#include "server/game/ledger.hpp"

namespace pq::server {

/// Gives everything `reward` holds through `ledger`: gold, experience, items (`bound` or
/// tradable), membership days and double-reward minutes, each added to what is left of
/// the old time. The labels that change (`jb_b`, `jb`, `jy`, `get_ggt`, `shuangbei`) go out
/// with the commit.
void grant_reward(Ledger& ledger, PlayerId player, const content::Reward& reward, bool bound);

/// Minutes of double rewards left (a started minute counts), 0 when none.
std::int64_t double_minutes_left(Services& services, PlayerId player);

/// Whether the player's battle rewards are doubled now: what the battles read.
bool double_rewards_active(Services& services, PlayerId player);


}  // namespace pq::server
