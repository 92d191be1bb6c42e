/*
 * Builds the replies that show a player's state, reading the stores at the moment of the call, so
 * a reply about a change has to be built after its writes. The level comes from the account, the
 * experience from the progress store, and what the next level needs from the content tables.
 * Fields are told apart by position, so their order is part of the reply's meaning.
 */
#include "server/game/pushes.hpp"

#include <algorithm>

#include "server/game/grant_reward.hpp"
#include "server/game/records.hpp"
#include "server/game/reward_rules.hpp"
#include "server/services.hpp"

namespace pq::server::pushes {

namespace {

// A player whose account is not found counts as level 1, so the replies built on this still have a
// level to look up.
int player_level_of(Services& services, PlayerId player) {
    const auto account = services.accounts.find(player);
    return account ? account->level : 1;
}

}  // namespace

Reply gold(Services& services, PlayerId player) { return Reply("jb_b").field(services.wallets.gold(player)); }

Reply balance(Services& services, PlayerId player) { return Reply("jb").field(services.wallets.gold(player)); }

Reply allowance(Services& services, PlayerId player) {
    // One reading of the clock serves both the day and the membership, so the two fields can't
    // disagree at a boundary.
    const std::int64_t now = services.unix_time();
    const std::int64_t day = game_day(now, services.settings.day_start_utc_offset_minutes);
    // Asked for often: kept in memory for a player signed in here.
    const Allowance allowance = services.rewards.allowance(player, day);
    // Held at 0 when more views are used than the setting allows: 5 a day with 7 used shows 0, not
    // -2.
    const int left = std::max(0, services.settings.ad_views_per_day - allowance.ad_views_used);
    return Reply("get_ggt").field(left).field(member_state(allowance.member_until, now));
}

Reply double_reward(Services& services, PlayerId player) {
    return Reply("shuangbei").field(double_minutes_left(services, player));
}

Reply experience_bar(Services& services, PlayerId player) {
    const int level = player_level_of(services, player);
    return Reply("now_jy")
        .field(level)
        .field(services.content.progression.experience_to_next(level))
        .field(services.progress.progress(player).experience);
}

Reply experience_line(Services& services, PlayerId player) {
    const int level = player_level_of(services, player);
    return Reply("jy").field(std::to_string(services.progress.progress(player).experience) + "/" +
                             std::to_string(services.content.progression.experience_to_next(level)));
}

Reply level(Services& services, PlayerId player) { return Reply("level").field(player_level_of(services, player)); }

Reply fruit_panel(Services& services, PlayerId player) {
    constexpr int strength = 0;
    const FighterProgress character = services.progress.fighter(player, Fighter::character);
    const std::int64_t raises = character.fruit_raises[strength];
    // Points plus what fruit added: 20 points and 3 raises at 5 each show 35.
    const std::int64_t value =
        character.points[strength] + raises * services.content.items.fruit_attribute_per_raise;
    const std::int64_t listed = services.items.fruits_offered(player, strength);
    return Reply("get_beibao")
        .field(services.items.fruits(player)[strength])
        .field(listed)
        .field(services.content.items.fruit_suggested_price)
        .field(value)
        .field(raises);
}

// A player with no heroes gets the command without a single record.
Reply roster(Services& services, PlayerId player) {
    Reply reply("get_juese");
    for (const Hero& hero : services.heroes.roster(player)) reply.field(records::juese(hero));
    return reply;
}

// The pieces are read once, so the closing count matches the records sent; with no pieces the
// count stands alone as 0.
Reply equipment(Services& services, PlayerId player) {
    Reply reply("getwuqi");
    const auto pieces = services.equipment.pieces(player);
    for (const Piece& piece : pieces) reply.field(records::wuqi(piece));
    // The listing's last part is never read as a record.
    return reply.field(static_cast<long long>(pieces.size()));
}

Reply equipment_count(Services& services, PlayerId player) {
    return Reply("wq_sl").field(services.equipment.count(player));
}

Reply backpack(Services& services, PlayerId player) {
    Reply reply("get_wupin");
    for (const ItemStack& stack : services.items.stacks(player)) reply.field(records::wupin(stack));
    return reply;
}

}  // namespace pq::server::pushes
