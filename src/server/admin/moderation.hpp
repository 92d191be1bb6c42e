#pragma once

#include "server/services.hpp"

namespace pq::server {

/// Makes bans refuse a sign-in and mutes refuse chat. Both are rows read at the moment
/// they matter, so every server of a world enforces what an operator set on any of them,
/// and one that has ended lets the player back by itself. A kicked player's client is
/// refused its automatic sign-in again for a while; a sign-in by hand lets them back.
void install_moderation(Services& services);

}  // namespace pq::server
