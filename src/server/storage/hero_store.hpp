#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "server/ids.hpp"
#include "server/storage/database.hpp"

namespace pq::server {

using HeroId = std::int64_t;

/// One hero of a player's roster.
struct Hero {
    HeroId id = 0;
    int kind = 0;
    int grade = 0;      ///< stars - 1
    int formation = 0;  ///< 0 none, 1 formation one, 2 formation two
};

/// The heroes table: every hero belongs to exactly one player.
class HeroStore {
public:
    static const Schema& schema();

    explicit HeroStore(Database& db);

    /// The roster in the order heroes were gained.
    std::vector<Hero> roster(PlayerId player);
    /// The player's hero, or nothing when the id is not theirs.
    std::optional<Hero> find(PlayerId player, HeroId id);
    int count(PlayerId player);
    /// The hero in formation 1 or 2, if any.
    std::optional<Hero> in_formation(PlayerId player, int formation);

    HeroId add(PlayerId player, int kind, int grade, int formation);
    void set_grade(HeroId id, int grade);
    void set_kind(HeroId id, int kind);
    void set_formation(HeroId id, int formation);
    void remove(HeroId id);

private:
    Statement select_roster_;
    Statement select_one_;
    Statement select_count_;
    Statement select_formation_;
    Statement insert_;
    Statement update_grade_;
    Statement update_kind_;
    Statement update_formation_;
    Statement delete_;
};

}  // namespace pq::server
