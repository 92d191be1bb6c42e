#include "server/game/fighter_stats.hpp"
#include "server/services.hpp"

namespace pq::server {

FighterInputs gather_fighter(Services& services, PlayerId player, Fighter fighter) {
    FighterInputs in;
    in.fighter = fighter;
    const auto account = services.accounts.find(player);
    in.level = account ? account->level : 1;
    in.profession = services.progress.progress(player).profession;
    in.progress = services.progress.fighter(player, fighter);
    for (Piece& piece : services.equipment.pieces(player))
        if (piece.worn != 0 && (piece.worn > 0) == (fighter == Fighter::character)) in.worn.push_back(std::move(piece));
    in.hero = services.heroes.in_formation(player, formation_of(fighter));
    return in;
}

}  // namespace pq::server
