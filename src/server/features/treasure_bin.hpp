#pragma once

#include <cstdint>
#include <string>

#include "server/command_table.hpp"
#include "server/ids.hpp"

namespace pq::server {

class Services;

/// Puts a treasure just discarded for `gold` into the player's undo bin, inside the
/// caller's transaction; the bin forgets what is too old or beyond its size.
void put_in_bin(Services& services, PlayerId player, const std::string& treasure, std::int64_t gold);

/// get_fangqi (the bin) and quhui_fabao|id (wear a binned treasure after all).
void add_treasure_bin_commands(CommandTable& commands);

}  // namespace pq::server
