#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "server/command_table.hpp"
#include "server/context.hpp"
#include "server/storage/mine_store.hpp"

// What the mine commands share: the window's level gate, the slot a request names, who
// holds it and how many a player may hold. The occupying battle lives beside the other
// battles (mine_occupation.cpp); the rest of the window in mines.cpp.
namespace pq::server::mine_slots {

/// Refuses (and returns false) below the window's unlock level.
bool unlocked(Context& context, PlayerId player);

/// The slot named by the request's first field, for a player who may use the window;
/// refuses when the field is no id or no such slot exists.
std::optional<Slot> requested(Context& context, const Request& request);

/// The display name of a slot's discoverer or occupant, "无" for none.
std::string name_of(Services& services, const std::optional<PlayerId>& player);

/// Refuses (and returns false) when the player holds as many slots as allowed.
bool may_hold_another(Context& context, PlayerId player);

/// Seconds from `now` until `until`, 0 once it has passed.
inline std::int64_t seconds_left(std::int64_t until, std::int64_t now) { return until > now ? until - now : 0; }

}  // namespace pq::server::mine_slots
