// Realm time (界域时间): minutes a player buys with gold for the realm battles, at
// `market.json: realm_time.gold_per_minute`, at most `max_per_purchase` at once and
// `max_held` in all. Rules: docs/rules/market.md.
#include <string>

#include "server/features/features.hpp"
#include "server/features/fields.hpp"
#include "server/features/market_notices.hpp"
#include "server/game/ledger.hpp"

namespace pq::server {

namespace {

using namespace market_notice;

// Reads the stored minutes, so a purchase must write its new total before building this reply.
Reply realm_time(Services& services, PlayerId player) {
    return Reply("get_jieyu").field(services.market.realm_minutes(player));
}

void get_jieyu(Context& context, const Request& request) { context.send(realm_time(context.services(), request.player)); }

// Buys minutes in three checks: the amount, the room left under the limit, and the gold. Each
// refusal tells the player the figure that matters, and each one after the ledger is opened
// returns before its commit.
void goumai_jieyu(Context& context, const Request& request) {
    Services& services = context.services();
    const auto& rules = services.content.market;
    // Reading the first field is in order because the command is registered with exactly one. A
    // purchase starts at 1 minute, so zero and negative amounts are turned down.
    const auto minutes = fields::whole(request.fields[0], 1, static_cast<int>(rules.realm_max_per_purchase));
    if (!minutes)
        return context.send(notice(std::string(bad_minutes) + ",一次可以买1到" +
                                   std::to_string(rules.realm_max_per_purchase) + "分钟"));
    Ledger ledger(context);
    const std::int64_t held = services.market.realm_minutes(request.player);
    // With a limit of 600 and 550 held, buying 60 would make 610, so it is refused and the message
    // offers the remaining 50.
    if (held + *minutes > rules.realm_max_held)
        return context.send(notice("界域时间最多" + std::to_string(rules.realm_max_held) + "分钟,还能买" +
                                   std::to_string(rules.realm_max_held - held) + "分钟"));
    const std::int64_t cost = *minutes * rules.realm_gold_per_minute;
    if (!ledger.pay_gold(request.player, cost))
        return context.send(notice(std::string(no_gold) + ",需要" + std::to_string(cost) + "金币"));
    // The total is written, not the difference, which is why the minutes already held are added.
    services.market.set_realm_minutes(request.player, held + *minutes);
    ledger.reply(realm_time(services, request.player));
    ledger.reply(notice("购买了" + std::to_string(*minutes) + "分钟界域时间"));
    ledger.commit();
}

}  // namespace

void add_realm_time_commands(CommandTable& commands, GameHooks&) {
    commands.add({"get_jieyu", 0, 0, Access::player, get_jieyu});
    commands.add({"goumai_jieyu", 1, 1, Access::player, goumai_jieyu});
}

}  // namespace pq::server
