#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "server/content/world_rules.hpp"
#include "server/ids.hpp"
#include "server/storage/database.hpp"

namespace pq::server {

/// What a hunter's own recent idle hunting earned per hour, as noted when they left.
struct AwayRate {
    std::int64_t wins = 0;
    std::int64_t experience = 0;
    std::int64_t gold = 0;
    bool known() const { return wins > 0; }
};

/// Where a player hunts and what they have chosen for their battles.
struct HuntingState {
    int area = 0;
    int speed = 1;     ///< the idle pace asked for
    int rebirths = 0;
    std::vector<int> rebirth_settings;  ///< the five values of the rebirth-battle panel; empty: the defaults
    std::int64_t away_since = 0;  ///< Unix time a hunting player's connection went; 0 when not away
    AwayRate away_rate;  ///< the hunting the away reward pays a share of; none noted yet: all 0
};

/// A climbing mode: the floor to fight next (from 1) and the attempts used on `day`.
struct ClimbState {
    int floor = 1;
    std::int64_t day = 0;
    int attempts = 0;

    int cleared() const { return floor - 1; }
    int attempts_on(std::int64_t today) const { return day == today ? attempts : 0; }
};

/// The expedition's chosen effects, the three on offer (none between wins) and the day's refreshes.
struct ExpeditionState {
    std::vector<int> effects;
    std::vector<int> offer;
    std::int64_t refresh_day = 0;
    int refreshes = 0;
};

/// The one world boss every player shares.
struct BossState {
    int level = 1;
    std::int64_t health = 0;      ///< left; 0 while it is away
    std::int64_t appears_at = 0;  ///< Unix time of its next appearance while away
};

/// Battles' lasting state: hunting, the climbing modes, the expedition, the world boss.
/// The caller owns the transaction.
class BattleStore {
public:
    static const Schema& schema();

    explicit BattleStore(Database& db);

    HuntingState hunting(PlayerId player);
    void set_hunting(PlayerId player, const HuntingState& state);

    ClimbState climb(PlayerId player, content::Climb mode);
    void set_climb(PlayerId player, content::Climb mode, const ClimbState& state);

    ExpeditionState expedition(PlayerId player);
    void set_expedition(PlayerId player, const ExpeditionState& state);

    std::optional<BossState> boss();
    void set_boss(const BossState& state);
    /// When the player last challenged the boss (Unix time), if ever.
    std::optional<std::int64_t> last_boss_challenge(PlayerId player);
    /// Adds to the player's damage on boss `level` and notes when they hit.
    void record_boss_hit(PlayerId player, int level, std::int64_t damage, std::int64_t at);
    /// The players who hit boss `level`.
    std::vector<PlayerId> boss_hitters(int level);

private:
    Statement select_hunting_;
    Statement upsert_hunting_;
    Statement select_climb_;
    Statement upsert_climb_;
    Statement select_expedition_;
    Statement upsert_expedition_;
    Statement select_boss_;
    Statement upsert_boss_;
    Statement select_last_hit_;
    Statement upsert_hit_;
    Statement select_hitters_;
};

/// Numbers as "1,2,3" and back; the store writes both sides, so nothing else is expected.
std::string joined_numbers(const std::vector<int>& numbers);
std::vector<int> split_numbers(const std::string& text);

}  // namespace pq::server
