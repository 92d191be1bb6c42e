#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "server/ids.hpp"
#include "server/storage/database.hpp"

namespace pq::server {

/// One row of a ranking: who, their level, and the number the ranking orders by.
struct RankedPlayer {
    PlayerId player = 0;
    std::string name;  ///< the display name
    int level = 1;
    std::int64_t score = 0;
};

/// Reads the rankings from other features' tables; writes nothing but its own indexes,
/// which keep the top of each ranking one index walk away.
class RankingStore {
public:
    static const Schema& schema();

    explicit RankingStore(Database& db);

    /// Highest level first; among equals the older account first. Score: the level.
    std::vector<RankedPlayer> by_level(int limit);
    /// Most gold first. Score: the gold.
    std::vector<RankedPlayer> by_gold(int limit);
    /// Every player, for rankings computed by the game (score 0).
    std::vector<RankedPlayer> everyone();

private:
    Statement select_by_level_;
    Statement select_by_gold_;
    Statement select_everyone_;
};

}  // namespace pq::server
