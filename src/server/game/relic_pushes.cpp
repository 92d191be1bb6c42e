/*
 * Turns stored relic and chest state into the replies the client shows. Each function builds one
 * reply, and most read the stores anew on every call, while impressions formats the percents its
 * caller hands in. Lists go out either as separate fields or as a single field through
 * joined_values.
 */
#include "server/game/relic_pushes.hpp"

#include <string>

#include "server/game/fighter_stats.hpp"
#include "server/game/relic_bonus.hpp"
#include "server/game/treasure.hpp"
#include "server/services.hpp"

namespace pq::server::relic_pushes {

using content::ArtifactRules;
using content::SwordRules;

namespace {

// The separator goes before each value but the first, so 1, 0, 2 becomes "1]0]2" and an empty list
// gives an empty string.
template <class Values>
std::string joined_values(const Values& values) {
    std::string text;
    bool first = true;
    for (const auto& value : values) {
        text += (first ? "" : "]") + std::to_string(value);
        first = false;
    }
    return text;
}

}  // namespace

Reply swords(Services& services, PlayerId player) {
    Reply reply("get_xianjian");
    for (const SwordProgress& progress : services.relics.swords(player, SwordRules::count))
        reply.field(progress.level).field(progress.stars);
    return reply;
}

Reply impressions(Services&, PlayerId, const std::array<int, 4>& percents) {
    // The client puts a "+" before the first value only; the others carry their own.
    Reply reply("get_yinxiang");
    // Percents 5, 3, 0, 2 give the fields "5%", "+3%", "+0%" and "+2%".
    for (std::size_t i = 0; i < percents.size(); ++i)
        reply.field((i == 0 ? "" : "+") + std::to_string(percents[i]) + "%");
    return reply;
}

Reply artifacts(Services& services, PlayerId player) {
    return Reply("get_shenqi").field(joined_values(services.relics.artifacts(player, ArtifactRules::count)));
}

Reply elements(Services& services, PlayerId player) {
    Reply reply("wuxing");
    // The character's field comes first and the pet's second; nothing in the reply labels them.
    for (const Fighter fighter : {Fighter::character, Fighter::pet})
        reply.field(joined_values(element_points(gather_fighter(services, player, fighter).worn)));
    return reply;
}

Reply chest(Services& services, PlayerId player) {
    const ChestState state = services.chests.chest(player);
    return Reply("get_fabao")
        .field(state.level)
        .field(state.progress)
        .field(services.content.chest.progress_needed(state.level));
}

Reply treasure_levels(Services& services, PlayerId player) {
    // Levels start at 0 and are filled by the position of the worn text, so a slot whose text does
    // not parse stays 0. The store must not return more entries than there are trigrams.
    std::array<int, content::ChestRules::trigrams> levels{};
    const auto worn = services.chests.worn(player);
    for (std::size_t t = 0; t < worn.size(); ++t)
        if (const auto treasure = parse_treasure(worn[t])) levels[t] = treasure->level;
    return Reply("get_fabao2").field(joined_values(levels));
}

Reply guarantee(Services& services, PlayerId player) {
    // With guarantee_after 10 and since_high 7, 3 are left; at 10 or beyond, the floor below still
    // reports 1.
    const int left = services.content.chest.guarantee_after - services.chests.chest(player).since_high;
    return Reply("get_baodi").field(std::max(left, 1));
}

Reply recycle_switches(Services& services, PlayerId player) {
    Reply reply("get_huishou");
    for (const bool on : services.chests.recycle(player)) reply.field(on ? 1 : 0);
    return reply;
}

}  // namespace pq::server::relic_pushes
