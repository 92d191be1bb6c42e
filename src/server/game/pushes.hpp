#pragma once

#include "server/ids.hpp"
#include "server/reply.hpp"

// The replies that tell a player the state of what they own, built in one place for the
// ledger (after a change) and the features (on request and at sign-in).
namespace pq::server {

class Services;

namespace pushes {

/// jb_b|gold: the gold label.
Reply gold(Services& services, PlayerId player);
/// jb|gold: the second balance label, which the client keeps hidden; it follows the gold
/// so that whatever shows it shows the balance the player has.
Reply balance(Services& services, PlayerId player);
/// get_ggt|views left today|member state: the welfare panel, which a change of membership
/// changes too.
Reply allowance(Services& services, PlayerId player);
/// shuangbei|minutes left: the double-reward label.
Reply double_reward(Services& services, PlayerId player);
/// now_jy|level|needed|current: the level and the experience bar.
Reply experience_bar(Services& services, PlayerId player);
/// jy|current/needed: the experience line of the attribute sheet.
Reply experience_line(Services& services, PlayerId player);
/// level|n: the level, which unlocks features.
Reply level(Services& services, PlayerId player);
/// get_beibao: the strength fruit panel (the only fruit the client shows).
Reply fruit_panel(Services& services, PlayerId player);
/// get_juese: the roster listing.
Reply roster(Services& services, PlayerId player);
/// getwuqi: every piece, then the count as the last part.
Reply equipment(Services& services, PlayerId player);
/// wq_sl|n: how many pieces the player holds.
Reply equipment_count(Services& services, PlayerId player);
/// get_wupin: the backpack listing.
Reply backpack(Services& services, PlayerId player);

}  // namespace pushes
}  // namespace pq::server
