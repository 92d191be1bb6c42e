/*
 * Collects from the stores what compute_fighter needs for one fighter, and does no stat
 * calculation beyond summing skin entries and the lasting percent.
 */
#include "server/game/fighter_stats.hpp"
#include "server/services.hpp"

namespace pq::server {

// A player without an account is read as level 1 instead of failing.
FighterInputs gather_fighter(Services& services, PlayerId player, Fighter fighter) {
    FighterInputs in;
    in.fighter = fighter;
    const auto account = services.accounts.find(player);
    in.level = account ? account->level : 1;
    in.profession = services.progress.progress(player).profession;
    in.progress = services.progress.fighter(player, fighter);
    in.worn = services.equipment.worn_by(player, fighter == Fighter::character);
    in.hero = services.heroes.in_formation(player, formation_of(fighter));
    // The character wears skins marked 1, the pet those marked 2.
    if (const auto skin = services.skins.worn_by(player, fighter == Fighter::character ? 1 : 2)) {
        // Several entries may raise the same stat, so they are summed.
        for (const SkinEntry& entry : services.skins.entries(skin->id))
            in.skin[content::SkinRules::kind_stats[static_cast<std::size_t>(entry.kind)]] += entry.value;
    }
    if (fighter == Fighter::character) in.relics = gather_relics(services, player);
    const content::WorldRules& world = services.content.world;
    // Rebirths count in whole percents, hence the doubling: 3 rebirths at 5 percent and 12 floors
    // at 1 half percent give 30 + 12 = 42, or 21 percent.
    in.lasting_half_percent =
        services.battles.hunting(player).rebirths * world.rebirth_percent * 2 +
        services.battles.climb(player, content::Climb::secret_realm).cleared() * world.secret_realm_half_percent_per_floor;
    return in;
}

}  // namespace pq::server
