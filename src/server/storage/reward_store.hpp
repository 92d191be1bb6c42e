#pragma once

#include <cstdint>
#include <optional>

#include "server/ids.hpp"
#include "server/storage/database.hpp"

namespace pq::server {

/// What a player has claimed on one game day.
struct DailyClaims {
    bool bonus_claimed = false;
    int ad_views_used = 0;
};

/// What the advertisement allowance reply shows: the day's views used and membership.
struct Allowance {
    int ad_views_used = 0;
    std::optional<std::int64_t> member_until;
};

/// Daily claims and membership.
class RewardStore {
public:
    static const Schema& schema();

    explicit RewardStore(Database& db);

    /// The claims of `day` (days are numbered from the epoch); nothing claimed on a day
    /// the player has not touched.
    DailyClaims claims(PlayerId player, std::int64_t day);
    /// Marks the day's bonus claimed and counts `ad_views` more views used that day.
    void claim_bonus(PlayerId player, std::int64_t day, int ad_views);

    /// The day's views used and the end of membership, read in one statement (one read
    /// of the file) as the allowance is asked for often.
    Allowance allowance(PlayerId player, std::int64_t day);

    /// The Unix time membership ends, or nothing for a player who never was a member.
    std::optional<std::int64_t> member_until(PlayerId player);
    void set_member_until(PlayerId player, std::int64_t until);

private:
    Statement select_claims_;
    Statement upsert_bonus_;
    Statement select_member_;
    Statement upsert_member_;
    Statement select_allowance_;
};

}  // namespace pq::server
