/*
 * Stores daily bonus claims, advertisement views and the end of membership, and answers the
 * allowance readout from `held_` where it can. A player without an entry there is read from the
 * database each time; an entry without a value is filled by the next readout, once that commits; a
 * filled one is used as it is. Both writers call `changing` first, which empties the entry again.
 */
#include "server/storage/reward_store.hpp"

namespace pq::server {

const Schema& RewardStore::schema() {
    static const Schema rewards{
        "rewards",
        {
            "CREATE TABLE daily_claims ("
            " player_id INTEGER PRIMARY KEY REFERENCES accounts (id),"
            " day INTEGER NOT NULL,"
            " bonus_claimed INTEGER NOT NULL,"
            " ad_views_used INTEGER NOT NULL CHECK (ad_views_used >= 0));"
            "CREATE TABLE memberships ("
            " player_id INTEGER PRIMARY KEY REFERENCES accounts (id),"
            " until INTEGER NOT NULL)",
        },
    };
    return rewards;
}

// One row per player holds only the latest day; a claim on a new day starts it afresh.
RewardStore::RewardStore(Database& db)
    : db_(db),
      select_claims_(db.prepare("SELECT bonus_claimed, ad_views_used FROM daily_claims WHERE player_id = ?1 AND day = ?2")),
      upsert_bonus_(db.prepare(
          "INSERT INTO daily_claims (player_id, day, bonus_claimed, ad_views_used) VALUES (?1, ?2, 1, ?3)"
          " ON CONFLICT (player_id) DO UPDATE SET"
          "  bonus_claimed = 1,"
          "  ad_views_used = CASE WHEN daily_claims.day = excluded.day"
          "                       THEN daily_claims.ad_views_used + excluded.ad_views_used"
          "                       ELSE excluded.ad_views_used END,"
          "  day = excluded.day")),
      select_member_(db.prepare("SELECT until FROM memberships WHERE player_id = ?1")),
      upsert_member_(db.prepare(
          "INSERT INTO memberships (player_id, until) VALUES (?1, ?2)"
          " ON CONFLICT (player_id) DO UPDATE SET until = excluded.until")),
      select_allowance_(db.prepare(
          "SELECT (SELECT day FROM daily_claims WHERE player_id = ?1),"
          "       (SELECT ad_views_used FROM daily_claims WHERE player_id = ?1),"
          "       (SELECT until FROM memberships WHERE player_id = ?1)")) {}

DailyClaims RewardStore::claims(PlayerId player, std::int64_t day) {
    Rows rows = select_claims_.query({player, day});
    if (!rows.next()) return {};
    return {rows.integer(0) != 0, static_cast<int>(rows.integer(1))};
}

// With a stored row of day 10 and 2 views, claiming 1 view on day 10 makes 3, while claiming it on
// day 11 makes 1. A repeated call for the same day adds its views again, so check `claims` first
// in the same transaction.
void RewardStore::claim_bonus(PlayerId player, std::int64_t day, int ad_views) {
    changing(player);
    upsert_bonus_.execute({player, day, std::int64_t{ad_views}});
}

Allowance RewardStore::allowance(PlayerId player, std::int64_t day) {
    const auto held = held_.find(player);
    AllowanceRows rows;
    if (held != held_.end() && held->second) {
        rows = *held->second;
    } else {
        rows = read_allowance(player);
        if (held != held_.end()) {
            // Kept once what was read is known to be committed.
            db_.after_commit([this, player, rows] {
                // Looked up afresh, because the player may have been released before the commit;
                // they must not be added back.
                if (const auto still = held_.find(player); still != held_.end()) still->second = rows;
            });
        }
    }
    // The kept rows carry their own day, so they stay right when the day changes: rows of day 10
    // with 3 views give 0 for day 11, and membership is unaffected. An empty `claims_day` equals
    // no day, so it gives 0 too.
    return {rows.claims_day == day ? rows.ad_views_used : 0, rows.member_until};
}

// The three subselects yield one row even for a player with no rows at all, with NULL for whatever
// is absent, hence the test of each column.
RewardStore::AllowanceRows RewardStore::read_allowance(PlayerId player) {
    Rows rows = select_allowance_.query({player});
    AllowanceRows read;
    if (!rows.next()) return read;
    if (!rows.is_null(0)) read.claims_day = rows.integer(0);
    if (!rows.is_null(1)) read.ad_views_used = static_cast<int>(rows.integer(1));
    if (!rows.is_null(2)) read.member_until = rows.integer(2);
    return read;
}

// Holding a player twice keeps the value already there.
void RewardStore::hold(PlayerId player) { held_.try_emplace(player); }

void RewardStore::release(PlayerId player) {
    held_.erase(player);
    if (held_.empty()) held_ = {};  // a wave of departures gives its buckets back
}

void RewardStore::release_all() { held_ = {}; }

// Dropped now, for reads later in this transaction, and again at its commit, after any
// value an earlier read of the same transaction queued.
void RewardStore::changing(PlayerId player) {
    const auto held = held_.find(player);
    if (held == held_.end()) return;
    held->second.reset();
    // A readout made after the write queues its fresh rows behind this reset, so those remain. The
    // callback uses `this`, so the store must outlive the commit.
    db_.after_commit([this, player] {
        if (const auto still = held_.find(player); still != held_.end()) still->second.reset();
    });
}

std::optional<std::int64_t> RewardStore::member_until(PlayerId player) {
    Rows rows = select_member_.query({player});
    if (!rows.next()) return std::nullopt;
    return rows.integer(0);
}

// Replaces the end time; to extend a membership, read `member_until` and add to it.
void RewardStore::set_member_until(PlayerId player, std::int64_t until) {
    changing(player);
    upsert_member_.execute({player, until});
}

}  // namespace pq::server
