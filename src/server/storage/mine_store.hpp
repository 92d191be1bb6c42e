#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "server/ids.hpp"
#include "server/storage/database.hpp"

namespace pq::server {

using SlotId = std::int64_t;

/// One slot of the mine view or of a spirit field, shared by every player.
struct Slot {
    SlotId id = 0;
    int view = -1;  ///< -1 the mine view, 0.. a spirit field
    int kind = 0;
    std::string name;
    std::optional<PlayerId> discoverer;
    std::optional<PlayerId> occupant;
    std::int64_t matures_at = 0;       ///< Unix time; meaningful while occupied
    std::int64_t protected_until = 0;  ///< Unix time before which no one may attack it
};

/// The slots and each player's occupation cooldown. Times are absolute Unix instants, so
/// they run on while the server is down.
class MineStore {
public:
    static const Schema& schema();

    explicit MineStore(Database& db);

    /// The slots of a view, oldest first.
    std::vector<Slot> in_view(int view);
    int count_in_view(int view);
    std::optional<Slot> find(SlotId id);
    int held_by(PlayerId player);

    SlotId add(const Slot& slot);
    /// A search: the new kind and maturing instant, the searcher as occupant and, when
    /// there was none, as discoverer.
    void searched(SlotId id, int kind, PlayerId searcher, std::int64_t matures_at);
    /// Moves the slot from `from` to `to`; false, changing nothing, when `from` no longer
    /// holds it (someone else got there first).
    bool take_over(SlotId id, PlayerId from, PlayerId to, std::int64_t protected_until);
    void remove(SlotId id);

    std::int64_t cooldown_until(PlayerId player);
    void set_cooldown_until(PlayerId player, std::int64_t until);

private:
    Statement select_view_;
    Statement count_view_;
    Statement select_one_;
    Statement count_held_;
    Statement insert_;
    Statement update_search_;
    Statement update_occupant_;
    Statement delete_;
    Statement select_cooldown_;
    Statement upsert_cooldown_;
};

}  // namespace pq::server
