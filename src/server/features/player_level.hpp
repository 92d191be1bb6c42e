#pragma once

#include <string>

#include "server/services.hpp"

namespace pq::server {

/// The player's level, which unlocks features.
inline int player_level(Services& services, PlayerId player) {
    const auto account = services.accounts.find(player);
    return account ? account->level : 1;
}

/// What a feature says to a player below its unlock level.
inline std::string locked_notice(int level, std::string_view feature) {
    return "等级达到" + std::to_string(level) + "级才能使用" + std::string(feature);
}

}  // namespace pq::server
