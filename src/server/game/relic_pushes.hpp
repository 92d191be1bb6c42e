#pragma once

#include <array>

#include "server/ids.hpp"
#include "server/reply.hpp"

// The replies that show a player's relics and chest, built in one place for the features
// (on request, at sign-in) and for the chest that fills while hunting.
namespace pq::server {

class Services;

namespace relic_pushes {

/// get_xianjian: level and stars of the five swords.
Reply swords(Services& services, PlayerId player);
/// get_yinxiang: the four impression percents, written as the panel shows them.
Reply impressions(Services& services, PlayerId player, const std::array<int, 4>& percents);
/// get_shenqi: how many of each of the 39 artifacts the player holds.
Reply artifacts(Services& services, PlayerId player);
/// wuxing: the character's and the pet's five element points.
Reply elements(Services& services, PlayerId player);

/// get_fabao|level|progress|needed: the chest.
Reply chest(Services& services, PlayerId player);
/// get_fabao2|levels: the level of the treasure worn in each trigram's slot, 0 for none.
Reply treasure_levels(Services& services, PlayerId player);
/// get_baodi|n: openings left until a high quality is sure.
Reply guarantee(Services& services, PlayerId player);
/// get_huishou|white|green|blue: the recycle switches, 1 on and 0 off.
Reply recycle_switches(Services& services, PlayerId player);

}  // namespace relic_pushes
}  // namespace pq::server
