#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "server/ids.hpp"
#include "server/storage/database.hpp"

namespace pq::server {

struct SwordProgress {
    int level = 0;
    int stars = 0;
};

/// Swords, impressions, divine artifacts and the artifact battles used today. A row that
/// does not exist reads as nothing gained yet.
class RelicStore {
public:
    static const Schema& schema();

    explicit RelicStore(Database& db);

    SwordProgress sword(PlayerId player, int sword);
    /// Swords 0 .. count - 1 in one read: every battle's stats need them all.
    std::vector<SwordProgress> swords(PlayerId player, int count);
    void set_sword(PlayerId player, int sword, SwordProgress progress);

    /// The four impression percents.
    std::array<int, 4> impressions(PlayerId player);
    void set_impressions(PlayerId player, const std::array<int, 4>& percents);

    /// How many of each artifact the player holds, by artifact number.
    std::vector<std::int64_t> artifacts(PlayerId player, int count);
    std::int64_t artifact(PlayerId player, int artifact);
    void set_artifact(PlayerId player, int artifact, std::int64_t count);

    /// Artifact battles fought on game day `day` (other days read as 0).
    int battles_on(PlayerId player, std::int64_t day);
    void set_battles(PlayerId player, std::int64_t day, int used);

private:
    Statement select_sword_;
    Statement select_swords_;
    Statement upsert_sword_;
    Statement select_impressions_;
    Statement upsert_impressions_;
    Statement select_artifacts_;
    Statement select_artifact_;
    Statement upsert_artifact_;
    Statement select_battles_;
    Statement upsert_battles_;
};

}  // namespace pq::server
