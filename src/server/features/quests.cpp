// The main quest chain, the daily quests, the experience pool and membership time.
//
// Quests count what the player really does: every feature announces its events
// (src/server/game/events.hpp) and quest_progress.cpp counts them. A day's daily quests
// turn over at the game day's midnight, as the daily bonus does (docs/rules/quests.md).
//
// Sections: main quest · daily quest · experience pool · membership · registration
#include <algorithm>
#include <string>

#include "server/features/features.hpp"
#include "server/features/player_level.hpp"
#include "server/features/quest_notices.hpp"
#include "server/features/quest_progress.hpp"
#include "server/game/grant_reward.hpp"
#include "server/game/ledger.hpp"
#include "server/game/pushes.hpp"
#include "server/game/reward_rules.hpp"

namespace pq::server {

namespace {

using namespace quest_notice;
using content::Quest;

// member_state gives -1 when there is no running membership; other values count as a member,
// including a 0.
bool is_member(Services& services, PlayerId player) {
    return member_state(services.rewards.member_until(player), services.unix_time()) != -1;
}

// --- main quest --------------------------------------------------------------------------------

/// get_renwu_zx|description|progress|reward.
Reply main_quest_reply(Services& services, PlayerId player) {
    const auto& chain = services.content.quests.main;
    const MainQuestState state = services.quests.main_quest(player);
    Reply reply("get_renwu_zx");
    // The step is an index into the chain, so a step equal to its length means that everything has
    // been claimed. A chain of 12 then shows "12/12" and no reward.
    if (state.step >= static_cast<int>(chain.size())) {
        const std::string count = std::to_string(chain.size());
        return reply.field(chain_finished).field(count + "/" + count).field(nothing);
    }
    const Quest& quest = chain[static_cast<std::size_t>(state.step)];
    return reply.field(quest.text)
        .field(progress_text(services, player, quest.goal, state.progress))
        .field(quest.reward.text(services.content.items));
}

void get_renwu_zx(Context& context, const Request& request) {
    context.send(main_quest_reply(context.services(), request.player));
}

// Claims the current main quest. Progress alone never moves the chain on: the step rises only
// here, after the goal is checked again against the stored state.
void zhuxian_renwu(Context& context, const Request& request) {
    Ledger ledger(context);
    Services& services = ledger.services();
    const auto& chain = services.content.quests.main;
    MainQuestState state = services.quests.main_quest(request.player);
    // This check guards the lookup below, since a finished chain has no quest at its step.
    if (state.step >= static_cast<int>(chain.size())) return refuse(context, chain_finished);
    const Quest& quest = chain[static_cast<std::size_t>(state.step)];
    if (!reached(services, request.player, quest.goal, state.progress)) return refuse(context, not_finished);

    // The reward and the next step are one change: a quest is claimed once.
    services.quests.set_main_quest(request.player, {state.step + 1, 0});
    ledger.reply(Reply("zx_lingqu"));
    // Built after the new step is stored, because main_quest_reply reads the state back; earlier
    // it would show the quest just claimed.
    ledger.reply(main_quest_reply(services, request.player));
    grant_reward(ledger, request.player, quest.reward, true);
    ledger.commit();
}

// --- daily quest -------------------------------------------------------------------------------

/// `type`|description|progress|reward|title, the title "(2/5):猎手" after the client's "任务".
Reply daily_reply(std::string_view type, Services& services, PlayerId player, const DailyQuestState& state) {
    const auto& rules = services.content.quests;
    // The quest being worked on is one past those done: with 5 a day, 1 done shows "(2/5)". Once 5
    // are done the cap keeps it at "(5/5)" instead of "(6/5)".
    const int shown = std::min(state.done + 1, rules.daily_per_day);
    const std::string count = "(" + std::to_string(shown) + "/" + std::to_string(rules.daily_per_day) + ")";
    Reply reply(type);
    // A negative quest means that the day is finished. The reply keeps its four fields, with
    // placeholders for progress and reward and a title without a quest name.
    if (state.quest < 0) return reply.field(day_finished).field(no_progress).field(nothing).field(count);
    const Quest& quest = rules.daily[static_cast<std::size_t>(state.quest)];
    return reply.field(quest.text)
        .field(progress_text(services, player, quest.goal, state.progress))
        .field(quest.reward.text(services.content.items))
        .field(count + ":" + quest.name);
}

// Shows today's quest and writes only when the stored state belongs to another day. It answers as
// get_renwu2, while claiming, giving up and refreshing send the same panel as get_renwu.
void get_renwu(Context& context, const Request& request) {
    Services& services = context.services();
    const std::int64_t day = today(services);
    DailyQuestState state = services.quests.daily_quest(request.player);
    if (state.day != day) {
        // The first look of a game day draws its first quest.
        state = daily_for(services, request.player, day);
        Transaction transaction(services.db);
        // The draw has to be stored: otherwise each look could show another quest, and
        // count_quest_event, which compares the stored day, would count nothing toward it.
        services.quests.set_daily_quest(request.player, state);
        transaction.commit();
    }
    context.send(daily_reply("get_renwu2", services, request.player, state));
}

/// The quest after one claimed or given up: the next drawn, or none once the day's are done.
DailyQuestState next_daily(Services& services, DailyQuestState state) {
    // Giving up uses up one of the day's quests just as claiming does. With 5 a day, a state with
    // 4 done goes to 5 and gets quest -1, which the other handlers read as finished.
    state.done += 1;
    state.progress = 0;
    state.quest = state.done >= services.content.quests.daily_per_day ? -1 : draw_daily(services, state.quest);
    return state;
}

// Claims today's quest and moves on to the next. All checks come before the first write, so a
// refusal changes nothing.
void lingqu_renwu(Context& context, const Request& request) {
    Ledger ledger(context);
    Services& services = ledger.services();
    // A quest left over from an earlier day is replaced by a fresh draw here, so its reward can no
    // longer be claimed after the day has turned.
    const DailyQuestState state = daily_for(services, request.player, today(services));
    if (state.quest < 0) return refuse(context, day_finished);
    const Quest& quest = services.content.quests.daily[static_cast<std::size_t>(state.quest)];
    if (!reached(services, request.player, quest.goal, state.progress)) return refuse(context, not_finished);

    const DailyQuestState next = next_daily(services, state);
    // The next quest is stored under the same ledger as the reward, so the claimed one cannot be
    // paid a second time.
    services.quests.set_daily_quest(request.player, next);
    ledger.reply(notice(claimed(quest.reward.text(services.content.items))));
    ledger.reply(daily_reply("get_renwu", services, request.player, next));
    grant_reward(ledger, request.player, quest.reward, true);
    // The event names the quest that was claimed, hence state and not next.
    ledger.announce({request.player, EventKind::feature_used, 1, state.quest, "daily_quest"});
    ledger.commit();
}

// Drops today's quest without a reward. No gold or items move, so a plain transaction is enough,
// and the messages go out only after it has committed.
void fangqi_renwu(Context& context, const Request& request) {
    Services& services = context.services();
    Transaction transaction(services.db);
    const DailyQuestState state = daily_for(services, request.player, today(services));
    if (state.quest < 0) return refuse(context, day_finished);
    const DailyQuestState next = next_daily(services, state);
    services.quests.set_daily_quest(request.player, next);
    transaction.commit();
    context.send(notice(given_up));
    context.send(daily_reply("get_renwu", services, request.player, next));
}

// Swaps today's quest for another and clears its progress. The done count stays, so a refresh does
// not use up one of the day's quests as giving up does.
void shuaxin_renwu(Context& context, const Request& request) {
    Ledger ledger(context);
    Services& services = ledger.services();
    DailyQuestState state = daily_for(services, request.player, today(services));
    if (state.quest < 0) return refuse(context, day_finished);
    // Members refresh for free.
    const std::int64_t price = is_member(services, request.player) ? 0 : services.content.quests.daily_refresh_gold;
    // Payment comes before the draw, so a player who is short of gold keeps the old quest and its
    // progress. A member passes through the same call with a price of 0.
    if (!ledger.pay_gold(request.player, price)) return refuse(context, no_gold);
    state.quest = draw_daily(services, state.quest);
    state.progress = 0;
    services.quests.set_daily_quest(request.player, state);
    ledger.reply(notice(refreshed));
    ledger.reply(daily_reply("get_renwu", services, request.player, state));
    ledger.commit();
}

// --- experience pool ---------------------------------------------------------------------------

std::int64_t experience_per_exchange(Services& services, PlayerId player) {
    // The amount is a percentage of what the current level needs for the next one, and it grows
    // with the level. Multiplying before dividing keeps precision: 990 at 15 percent is 14850 /
    // 100, which gives 148 with the fraction dropped.
    const auto& content = services.content;
    return content.progression.experience_to_next(player_level(services, player)) *
           content.quests.pool_percent_of_level / 100;
}

int exchanges_left(Services& services, PlayerId player) {
    const auto& rules = services.content.quests;
    const int allowed = rules.pool_exchanges_per_day + (is_member(services, player) ? rules.pool_member_extra_exchanges : 0);
    // The floor matters when a membership runs out during the day: with 3 exchanges and 2 extra
    // for members, a player who used 5 would otherwise be left with -2.
    return std::max(0, allowed - services.quests.pool_used(player, today(services)));
}

Reply pool_reply(Services& services, PlayerId player) {
    return Reply("get_jyc").field(experience_per_exchange(services, player)).field(exchanges_left(services, player));
}

void get_jyc(Context& context, const Request& request) { context.send(pool_reply(context.services(), request.player)); }

// Trades items for experience. The level checks need no ledger; the daily limit and the item cost
// are checked after it is opened, and a refusal there returns before the commit.
void lingqu_jyc(Context& context, const Request& request) {
    Services& services = context.services();
    const auto& rules = services.content.quests;
    if (player_level(services, request.player) < rules.pool_unlock_level)
        return refuse(context, locked_notice(rules.pool_unlock_level, pool_feature));
    // Taken before anything is granted, so the amount belongs to the level the player has now.
    // Zero or less is read as having no further level to reach.
    const std::int64_t experience = experience_per_exchange(services, request.player);
    if (experience <= 0) return refuse(context, top_level);

    Ledger ledger(context);
    if (exchanges_left(services, request.player) <= 0) return refuse(context, no_exchanges_left);
    if (!ledger.spend_items(request.player, rules.pool_cost_item, rules.pool_cost_count))
        return refuse(context, not_enough(services.content.items.names[static_cast<std::size_t>(rules.pool_cost_item)]));
    // The day is read once, so that the count is read and written back for the same day even if
    // midnight passes in between.
    const std::int64_t day = today(services);
    services.quests.set_pool_used(request.player, day, services.quests.pool_used(request.player, day) + 1);
    ledger.grant_experience(request.player, experience);
    ledger.reply(Reply("lingqu_jyc"));
    // Follows both the new count and the granted experience, so the panel shows the exchanges
    // still left and the amount for a level just gained.
    ledger.reply(pool_reply(services, request.player));
    ledger.announce({request.player, EventKind::feature_used, experience, 0, "experience_pool"});
    ledger.commit();
}

// --- membership --------------------------------------------------------------------------------

/// get_huiyuan|days: membership days left, a started day counted whole; 0 for none.
void get_huiyuan(Context& context, const Request& request) {
    Services& services = context.services();
    const int days = member_state(services.rewards.member_until(request.player), services.unix_time());
    // Turns the -1 for no membership into the 0 that the client is shown.
    context.send(Reply("get_huiyuan").field(std::max(days, 0)));
}

}  // namespace

// The two numbers in each entry are the fewest and most fields a request may carry; these commands
// take none. Besides the commands, it hooks the double reward message to sign-in and subscribes
// the quest counter to game events.
void add_quest_commands(CommandTable& commands, GameHooks& hooks) {
    commands.add({"get_renwu_zx", 0, 0, Access::player, get_renwu_zx});
    commands.add({"zhuxian_renwu", 0, 0, Access::player, zhuxian_renwu});
    commands.add({"get_renwu", 0, 0, Access::player, get_renwu});
    commands.add({"lingqu_renwu", 0, 0, Access::player, lingqu_renwu});
    commands.add({"fangqi_renwu", 0, 0, Access::player, fangqi_renwu});
    commands.add({"shuaxin_renwu", 0, 0, Access::player, shuaxin_renwu});
    commands.add({"get_jyc", 0, 0, Access::player, get_jyc});
    commands.add({"lingqu_jyc", 0, 0, Access::player, lingqu_jyc});
    commands.add({"get_huiyuan", 0, 0, Access::player, get_huiyuan});
    hooks.on_sign_in.add([](Context& context, PlayerId player) {
        context.send(pushes::double_reward(context.services(), player));
    });
    // Counted in the transaction of the change that announced the event.
    hooks.services.events.subscribe(
        [&services = hooks.services](const GameEvent& event) { count_quest_event(services, event); });
}

}  // namespace pq::server
