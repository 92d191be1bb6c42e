/*
 * Gives each stat its content key through one switch, with an empty key for a value outside the
 * enum.
 */
#include "server/content/stats.hpp"

namespace pq::server {

std::string_view stat_key(Stat stat) {
    switch (stat) {
        case Stat::health: return "health";
        case Stat::attack: return "attack";
        case Stat::magic: return "magic";
        case Stat::defence: return "defence";
        case Stat::speed: return "speed";
    }
    return "";
}

}  // namespace pq::server
