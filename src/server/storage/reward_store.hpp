#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>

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
///
/// The allowance of a player signed in here (`hold`) is kept in memory once read, so
/// the readout, asked for often and changing nothing, makes no database read. It stays
/// in step with what is committed: a write drops it at once and again when its
/// transaction commits, and a value read inside a transaction is kept only once that
/// transaction commits (never when it rolls back, as it may have seen uncommitted
/// writes). Only this store writes these tables, and a player's writes come from the
/// process they are signed in on; signing in elsewhere signs them out here (`release`).
/// Decisions (`claims`, `member_until`) always read the database, inside their
/// transaction.
class RewardStore {
public:
    static const Schema& schema();

    explicit RewardStore(Database& db);

    /// The claims of `day` (days are numbered from the epoch); nothing claimed on a day
    /// the player has not touched.
    DailyClaims claims(PlayerId player, std::int64_t day);
    /// Marks the day's bonus claimed and counts `ad_views` more views used that day.
    void claim_bonus(PlayerId player, std::int64_t day, int ad_views);

    /// The day's views used and the end of membership: from memory for a held player
    /// once read, else in one statement.
    Allowance allowance(PlayerId player, std::int64_t day);

    /// The player is signed in here: their allowance may be kept in memory.
    void hold(PlayerId player);
    /// The player has gone: what was kept for them is dropped.
    void release(PlayerId player);
    /// Drops what is kept for everyone, as if nobody were signed in here.
    void release_all();

    /// The Unix time membership ends, or nothing for a player who never was a member.
    std::optional<std::int64_t> member_until(PlayerId player);
    void set_member_until(PlayerId player, std::int64_t until);

private:
    /// The rows behind the allowance, whichever day they are of.
    struct AllowanceRows {
        std::optional<std::int64_t> claims_day;
        int ad_views_used = 0;
        std::optional<std::int64_t> member_until;
    };
    AllowanceRows read_allowance(PlayerId player);
    /// The player's allowance changes in the transaction open now.
    void changing(PlayerId player);

    Database& db_;
    /// Held players; a value once their rows are known as committed.
    std::unordered_map<PlayerId, std::optional<AllowanceRows>> held_;
    Statement select_claims_;
    Statement upsert_bonus_;
    Statement select_member_;
    Statement upsert_member_;
    Statement select_allowance_;
};

}  // namespace pq::server
