/*
 * Guards and lookups that mine commands run before they change anything. A guard that fails has
 * already sent its refusal, so the caller just returns; refusing again would answer one request
 * twice. The level is checked before the id is parsed or the slot looked up, so a player below it
 * gets the level notice whatever the id.
 */
#include "server/features/mine_slots.hpp"

#include "server/features/fields.hpp"
#include "server/features/mine_notices.hpp"
#include "server/features/player_level.hpp"
#include "server/services.hpp"

namespace pq::server::mine_slots {

bool unlocked(Context& context, PlayerId player) {
    Services& services = context.services();
    if (player_level(services, player) >= services.content.mines.unlock_level) return true;
    refuse(context, locked_notice(services.content.mines.unlock_level, mine_notice::feature));
    return false;
}

std::optional<Slot> requested(Context& context, const Request& request) {
    if (!unlocked(context, request.player)) return std::nullopt;
    const auto id = fields::id(request.fields[0]);
    if (!id) {
        refuse(context, mine_notice::bad_request);
        return std::nullopt;
    }
    auto slot = context.services().mines.find(*id);
    if (!slot) refuse(context, mine_notice::no_such_slot);
    return slot;
}

std::string name_of(Services& services, const std::optional<PlayerId>& player) {
    if (!player) return std::string(mine_notice::nobody);
    const auto account = services.accounts.find(*player);
    // A player id without an account reads the same as no player at all.
    return account ? account->display_name : std::string(mine_notice::nobody);
}

bool may_hold_another(Context& context, PlayerId player) {
    Services& services = context.services();
    // Counts before the new slot is added: with max_held at 3, a player holding 2 passes and one
    // holding 3 is refused.
    if (services.mines.held_by(player) < services.content.mines.max_held) return true;
    refuse(context, mine_notice::too_many(services.content.mines.max_held));
    return false;
}

}  // namespace pq::server::mine_slots
