#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/ids.hpp"
#include "server/storage/database.hpp"

namespace pq::server {

using CityId = std::int64_t;

/// A city of the territory: one per owner, shared by every player of the server.
struct City {
    CityId id = 0;
    PlayerId owner = 0;
    int region = 1;
    int band = 0;
    std::string name;
    int level = 1;
    std::array<int, 3> bonuses{};  ///< experience, gold and drop percentages
    std::int64_t toll = 0;         ///< what a visitor pays to enter
    std::int64_t pending = 0;      ///< tolls paid and not yet collected
};

/// The cities and which city each player is in.
class CityStore {
public:
    static const Schema& schema();

    explicit CityStore(Database& db);

    /// The cities of one band, oldest first.
    std::vector<City> in_band(int region, int band);
    int count_in_band(int region, int band);
    std::optional<City> find(CityId id);
    std::optional<City> owned_by(PlayerId owner);

    CityId add(const City& city);
    void set_toll(CityId id, std::int64_t toll);
    void set_bonuses(CityId id, const std::array<int, 3>& bonuses);
    void set_level(CityId id, int level);
    void add_pending(CityId id, std::int64_t amount);
    /// Empties the pending tolls and returns what they were.
    std::int64_t take_pending(CityId id);

    /// The city the player last entered, if any.
    std::optional<CityId> visiting(PlayerId player);
    void visit(PlayerId player, CityId city);
    /// The player is in no city any more (travel elsewhere).
    void leave(PlayerId player);

private:
    Statement select_band_;
    Statement count_band_;
    Statement select_one_;
    Statement select_owned_;
    Statement insert_;
    Statement update_toll_;
    Statement update_bonuses_;
    Statement update_level_;
    Statement add_pending_;
    Statement take_pending_;
    Statement select_visit_;
    Statement upsert_visit_;
    Statement delete_visit_;
};

}  // namespace pq::server
