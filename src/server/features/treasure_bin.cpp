// The undo bin: a treasure discarded in the last half hour can still be worn, once, for
// the gold its discard paid (docs/rules/chests.md). An idle player's discard countdown
// throws away what the thresholds missed; the bin is the way back.
#include <string>

#include "server/features/features.hpp"
#include "server/features/fields.hpp"
#include "server/features/relic_notices.hpp"
#include "server/features/treasure_bin.hpp"
#include "server/game/ledger.hpp"
#include "server/game/relic_pushes.hpp"
#include "server/game/treasure.hpp"

namespace pq::server {

namespace {

using namespace relic_notice;

/// The oldest discard the bin still holds.
std::int64_t bin_since(Services& services) {
    return services.unix_time() - services.content.chest.bin_keep_seconds;
}

/// get_fangqi|id^minutes^treasure|...: the bin, the newest first, with the whole minutes
/// (rounded up) each entry stays.
Reply bin_reply(Services& services, PlayerId player) {
    const std::int64_t now = services.unix_time();
    const std::int64_t keep = services.content.chest.bin_keep_seconds;
    Reply reply("get_fangqi");
    for (const BinEntry& entry : services.chests.bin(player, bin_since(services))) {
        const std::int64_t minutes = std::max<std::int64_t>(1, (entry.at + keep - now + 59) / 60);
        reply.field(std::to_string(entry.id) + "^" + std::to_string(minutes) + "^" + entry.treasure);
    }
    return reply;
}

/// quhui_fabao|id: wears the binned treasure; the one worn in its slot is discarded for
/// its gold as a wear does, and does not go into the bin.
void quhui_fabao(Context& context, const Request& request) {
    const auto id = fields::id(request.fields[0]);
    if (!id) return refuse(context, bad_request);
    Ledger ledger(context);
    Services& services = ledger.services();
    const std::optional<BinEntry> entry = services.chests.take_from_bin(request.player, *id, bin_since(services));
    const std::optional<Treasure> treasure = entry ? parse_treasure(entry->treasure) : std::nullopt;
    if (!treasure) return refuse(context, not_in_bin);
    if (!ledger.pay_gold(request.player, entry->gold)) return refuse(context, no_gold);
    const auto worn = services.chests.worn(request.player);
    if (const auto old = parse_treasure(worn[static_cast<std::size_t>(treasure->trigram - 1)]))
        ledger.grant_gold(request.player, services.content.chest.discard_gold_per_level * old->level);
    services.chests.wear(request.player, treasure->trigram, entry->treasure);
    ledger.reply(notice(taken_back));
    ledger.reply(relic_pushes::treasure_levels(services, request.player));
    ledger.reply(bin_reply(services, request.player));
    ledger.announce({request.player, EventKind::feature_used, treasure->quality, 1, "treasure_taken_back"});
    ledger.commit();
}

}  // namespace

void put_in_bin(Services& services, PlayerId player, const std::string& treasure, std::int64_t gold) {
    const content::ChestRules& rules = services.content.chest;
    services.chests.add_to_bin(player, {0, treasure, gold, services.unix_time()}, bin_since(services), rules.bin_size);
}

void add_treasure_bin_commands(CommandTable& commands) {
    commands.add({"get_fangqi", 0, 0, Access::player, [](Context& context, const Request& request) {
                      context.send(bin_reply(context.services(), request.player));
                  }});
    commands.add({"quhui_fabao", 1, 1, Access::player, quhui_fabao});
}

}  // namespace pq::server
