// The daily sign-in bonus ("qiandao", paid for by an advertisement unless the player is
// a member), the advertisement allowance readout, and the gold a player starts with and
// sees at sign-in.
//
// A player may claim the bonus once per game day. A non-member's claim uses one of the
// day's advertisement views; a member's uses none and pays more. The allowance reply
// `get_ggt` carries the views left today and the member state.
#include <algorithm>
#include <string>

#include "server/features/features.hpp"
#include "server/game/ledger.hpp"
#include "server/game/pushes.hpp"
#include "server/game/reward_rules.hpp"

namespace pq::server {

namespace {

constexpr std::string_view already_claimed = "今天已经签到过了";
constexpr std::string_view no_views_left = "今天的广告次数已经用完了";


void get_ggt(Context& context, const Request& request) {
    context.send(pushes::allowance(context.services(), request.player));
}

void ad_send(Context& context, const Request& request) {
    Services& services = context.services();
    const ServerSettings& settings = services.settings;
    const std::int64_t now = services.unix_time();
    const std::int64_t day = game_day(now, settings.day_start_utc_offset_minutes);

    Ledger ledger(context);
    const DailyClaims claims = services.rewards.claims(request.player, day);
    if (claims.bonus_claimed) {
        context.send(notice(already_claimed));
        return;
    }
    const bool member = member_state(services.rewards.member_until(request.player), now) != -1;
    if (!member && claims.ad_views_used >= settings.ad_views_per_day) {
        context.send(notice(no_views_left));
        return;
    }
    const std::int64_t gold = member ? settings.daily_bonus_member_gold : settings.daily_bonus_gold;
    services.rewards.claim_bonus(request.player, day, member ? 0 : 1);
    ledger.grant_gold(request.player, gold);
    ledger.reply(notice("签到成功,获得" + std::to_string(gold) + "金币"));
    ledger.reply(pushes::allowance(services, request.player));
    ledger.commit();
}

}  // namespace

void add_reward_commands(CommandTable& commands, GameHooks& hooks) {
    commands.add({"ad_send", 0, 0, Access::player, ad_send});
    commands.add({"get_ggt", 0, 0, Access::player, get_ggt});
    hooks.on_sign_in.add([](Context& context, PlayerId player) {
        Services& services = context.services();
        services.rewards.hold(player);
        context.send(pushes::gold(services, player));
        context.send(pushes::balance(services, player));
        context.send(pushes::allowance(services, player));
    });
    hooks.on_resume.add([](Context& context, PlayerId player) { context.services().rewards.hold(player); });
    hooks.on_sign_out.add([&services = hooks.services](PlayerId player) { services.rewards.release(player); });
    hooks.services.on_forget.add([&services = hooks.services] { services.rewards.release_all(); });
    hooks.on_register.add([](Services& services, PlayerId player) {
        if (services.content.starter.gold > 0) services.wallets.add_gold(player, services.content.starter.gold);
    });
}

}  // namespace pq::server
