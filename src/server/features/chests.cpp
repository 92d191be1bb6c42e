// The treasure chest: it fills while the player wins battles, each full chest is one 宝箱
// in the backpack, and opening one rolls a treasure that waits until it is worn or
// discarded — once (docs/rules/chests.md). The roll is stored in the same transaction
// that spends the chest, before the client hears of it, so a server killed between the
// roll and the decision still holds the one treasure waiting.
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
using content::ChestRules;

/// kai_baoxiang|new]worn: the treasure waiting and the one worn in its trigram's slot.
Reply comparison(Services& services, PlayerId player, const Treasure& waiting) {
    const auto worn = services.chests.worn(player);
    return Reply("kai_baoxiang")
        .field(treasure_text(waiting) + "]" + worn[static_cast<std::size_t>(waiting.trigram - 1)]);
}

void kai_baoxiang(Context& context, const Request& request) {
    Ledger ledger(context);
    Services& services = ledger.services();
    const ChestRules& rules = services.content.chest;
    ChestState chest = services.chests.chest(request.player);
    // A treasure still waiting is shown again instead of opening another chest.
    if (chest.pending) {
        if (const auto waiting = parse_treasure(*chest.pending)) {
            context.send(comparison(services, request.player, *waiting));
            return;
        }
        chest.pending.reset();  // unreadable: it was never shown as anything
    }
    if (!ledger.spend_items(request.player, rules.chest_kind, 1)) return refuse(context, no_chests);
    const bool guaranteed = chest.since_high + 1 >= rules.guarantee_after;
    const Treasure treasure = roll_treasure(rules, services.random, chest.level, guaranteed);
    chest.since_high = treasure.quality >= rules.guarantee_lowest_quality ? 0 : chest.since_high + 1;
    chest.pending = treasure_text(treasure);
    services.chests.set_chest(request.player, chest);
    ledger.reply(comparison(services, request.player, treasure));
    ledger.reply(relic_pushes::guarantee(services, request.player));
    ledger.announce({request.player, EventKind::feature_used, treasure.quality, treasure.trigram, "chest_open"});
    ledger.commit();
}

/// The waiting treasure, read back, or nothing (and the refusal sent) when none waits.
std::optional<Treasure> waiting_treasure(Context& context, ChestState& chest) {
    std::optional<Treasure> waiting = chest.pending ? parse_treasure(*chest.pending) : std::nullopt;
    if (!waiting) refuse(context, nothing_waiting);
    return waiting;
}

void decide(Ledger& ledger, PlayerId player, ChestState& chest, const Treasure& treasure, bool kept) {
    Services& services = ledger.services();
    const ChestRules& rules = services.content.chest;
    services.chests.record(player, {*chest.pending, kept, services.unix_time()}, rules.history_kept);
    chest.pending.reset();
    services.chests.set_chest(player, chest);
    // The comparison panel closes, and the slot levels re-arm the client's open countdown.
    ledger.reply(Reply("zhuangbei2"));
    ledger.reply(relic_pushes::treasure_levels(services, player));
    ledger.announce({player, EventKind::feature_used, treasure.quality, kept ? 1 : 0, kept ? "treasure_kept" : "treasure_discarded"});
}

void zhuangbei(Context& context, const Request& request) {
    Ledger ledger(context);
    Services& services = ledger.services();
    ChestState chest = services.chests.chest(request.player);
    const auto treasure = waiting_treasure(context, chest);
    if (!treasure) return;
    // What was worn in the slot is discarded for its gold, as a discarded treasure is.
    const auto worn = services.chests.worn(request.player);
    if (const auto old = parse_treasure(worn[static_cast<std::size_t>(treasure->trigram - 1)]))
        ledger.grant_gold(request.player, services.content.chest.discard_gold_per_level * old->level);
    services.chests.wear(request.player, treasure->trigram, treasure_text(*treasure));
    decide(ledger, request.player, chest, *treasure, true);
    ledger.reply(notice(treasure_worn));
    ledger.commit();
}

void fangqi(Context& context, const Request& request) {
    Ledger ledger(context);
    Services& services = ledger.services();
    ChestState chest = services.chests.chest(request.player);
    const auto treasure = waiting_treasure(context, chest);
    if (!treasure) return;
    const std::int64_t gold = services.content.chest.discard_gold_per_level * treasure->level;
    ledger.grant_gold(request.player, gold);
    put_in_bin(services, request.player, *chest.pending, gold);
    decide(ledger, request.player, chest, *treasure, false);
    ledger.commit();
}

void get_fabao_xq(Context& context, const Request& request) {
    const auto slot = fields::whole(request.fields[0], 0, ChestRules::trigrams - 1);
    if (!slot) return refuse(context, bad_request);
    const std::string worn = context.services().chests.worn(request.player)[static_cast<std::size_t>(*slot)];
    if (worn.empty()) return refuse(context, no_such_treasure);
    context.send(Reply("get_fabao_xq").field(worn));
}

/// get_baoxiang: the quality rates of the next opening, then those of a guaranteed one.
void get_baoxiang(Context& context, const Request& request) {
    Services& services = context.services();
    const int level = services.chests.chest(request.player).level;
    const auto list = [](const std::array<int, ChestRules::qualities>& rates) {
        std::string text;
        for (std::size_t q = 0; q < rates.size(); ++q) text += (q ? "]" : "") + std::to_string(rates[q]);
        return text;
    };
    context.send(Reply("get_baoxiang")
                     .field(list(services.content.chest.rates(level)))
                     .field(list(services.content.chest.guaranteed_rates(level))));
}

/// zidong_huishou|colour|True or False.
void zidong_huishou(Context& context, const Request& request) {
    const auto colour = fields::whole(request.fields[0], 0, 2);
    const std::string_view state = request.fields[1];
    if (!colour || (state != "True" && state != "False")) return refuse(context, bad_request);
    Services& services = context.services();
    Transaction transaction(services.db);
    auto switches = services.chests.recycle(request.player);
    switches[static_cast<std::size_t>(*colour)] = state == "True";
    services.chests.set_recycle(request.player, switches);
    transaction.commit();
    context.send(Reply("zidong_huishou"));
}

/// A battle won fills the chest; a full chest is one more 宝箱 and maybe a higher level.
void fill_chest(Services& services, PlayerId player) {
    const ChestRules& rules = services.content.chest;
    if (rules.progress_per_win == 0) return;
    Ledger ledger(services);
    ChestState chest = services.chests.chest(player);
    chest.progress += rules.progress_per_win;
    const bool full = chest.progress >= rules.progress_needed(chest.level);
    if (full) {
        chest.progress = 0;
        ++chest.filled;
        chest.level = std::min(rules.max_level, 1 + chest.filled / rules.chests_per_level);
        ledger.grant_items(player, rules.chest_kind, 1, true);
    }
    services.chests.set_chest(player, chest);
    // Only a new chest is told: the progress reply also restarts the client's open countdown.
    if (full) ledger.push(player, relic_pushes::chest(services, player));
    ledger.commit();
}

}  // namespace

void add_chest_commands(CommandTable& commands, GameHooks& hooks) {
    commands.add({"get_fabao", 0, 0, Access::player, [](Context& context, const Request& request) {
                      context.send(relic_pushes::chest(context.services(), request.player));
                  }});
    commands.add({"get_fabao_xq", 1, 1, Access::player, get_fabao_xq});
    commands.add({"kai_baoxiang", 0, 1, Access::player, kai_baoxiang});
    commands.add({"zhuangbei", 0, 0, Access::player, zhuangbei});
    commands.add({"fangqi", 0, 0, Access::player, fangqi});
    commands.add({"get_baoxiang", 0, 0, Access::player, get_baoxiang});
    commands.add({"get_baodi", 0, 0, Access::player, [](Context& context, const Request& request) {
                      context.send(relic_pushes::guarantee(context.services(), request.player));
                  }});
    commands.add({"get_huishou", 0, 0, Access::player, [](Context& context, const Request& request) {
                      context.send(relic_pushes::recycle_switches(context.services(), request.player));
                  }});
    commands.add({"zidong_huishou", 2, 2, Access::player, zidong_huishou});
    add_treasure_bin_commands(commands);
    hooks.on_sign_in.add([](Context& context, PlayerId player) {
        Services& services = context.services();
        context.send(relic_pushes::chest(services, player));
        context.send(relic_pushes::recycle_switches(services, player));
    });
    hooks.services.events.subscribe([&services = hooks.services](const GameEvent& event) {
        if (event.kind == EventKind::battle_won) fill_chest(services, event.player);
    });
}

}  // namespace pq::server
