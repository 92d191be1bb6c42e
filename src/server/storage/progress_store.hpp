#pragma once

#include <array>
#include <cstdint>

#include "server/content/stats.hpp"
#include "server/ids.hpp"
#include "server/storage/database.hpp"

namespace pq::server {

/// The character (0) or the pet (1): the two fighters of a player.
enum class Fighter { character = 0, pet = 1 };

/// What a player has put into one fighter.
struct FighterProgress {
    std::array<std::int64_t, attribute_count> points{};        ///< attribute points spent, by attribute
    std::array<std::int64_t, attribute_count> fruit_raises{};  ///< raises bought with fruits, by attribute
    int bonus_steps = 0;                                       ///< the bonus panel, half a percent each
};

/// A player's experience and profession.
struct Progress {
    std::int64_t experience = 0;  ///< toward the next level
    int profession = -1;          ///< 0..3, -1 before the first choice
};

/// Experience, profession and each fighter's points, raises and bonus. The level itself
/// is the account's (the sign-in sends it).
class ProgressStore {
public:
    static const Schema& schema();

    explicit ProgressStore(Database& db);

    Progress progress(PlayerId player);
    void set_experience(PlayerId player, std::int64_t experience);
    void set_profession(PlayerId player, int profession);

    FighterProgress fighter(PlayerId player, Fighter fighter);
    void set_fighter(PlayerId player, Fighter fighter, const FighterProgress& progress);

private:
    Statement select_progress_;
    Statement upsert_experience_;
    Statement upsert_profession_;
    Statement select_fighter_;
    Statement upsert_fighter_;
};

}  // namespace pq::server
