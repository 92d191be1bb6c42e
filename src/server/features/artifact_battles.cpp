// The artifact battles: every divine artifact has a dungeon of its own, guarded by
// monsters that grow with the artifact's tier and the difficulty chosen; a win drops
// copies of that artifact and maybe a silver chest. Rules: docs/rules/relics.md.
#include <string>

#include "server/battle/battle_lines.hpp"
#include "server/features/battle_notices.hpp"
#include "server/features/battle_world.hpp"
#include "server/features/fields.hpp"
#include "server/features/relic_notices.hpp"
#include "server/game/ledger.hpp"

namespace pq::server {

namespace {

using namespace battle_support;
using content::ArtifactRules;

int battles_left(Services& services, PlayerId player) {
    const int used = services.relics.battles_on(player, today(services));
    // The floor of 0 matters when the daily limit is lowered after battles were fought: with a
    // limit of 3 and 5 used this gives 0, not -2, and the equality test in shenqi_bat still
    // refuses.
    return std::max(0, services.content.relics.artifacts.battles_per_day - used);
}

/// get_huoqu|n: the artifact battles left today.
void get_huoqu(BattleWorld& world, Context& context, const Request& request) {
    context.send(Reply("get_huoqu").field(battles_left(world.services, request.player)));
}

/// What a won artifact battle pays, said as the settlement shows it.
std::string pay_win(Ledger& ledger, PlayerId player, int artifact, int difficulty) {
    Services& services = ledger.services();
    const ArtifactRules& rules = services.content.relics.artifacts;
    const int drops = rules.drops[static_cast<std::size_t>(difficulty)];
    // The count is read again at settlement and written back as a total, so 4 copies held and 2
    // dropped store 6.
    services.relics.set_artifact(player, artifact, services.relics.artifact(player, artifact) + drops);
    std::string text = "获得" + rules.names[static_cast<std::size_t>(artifact)] + "X" + std::to_string(drops);
    // The chest is rolled separately from the copies, which every win pays; without it the text
    // names the artifact alone.
    if (services.random.percent(rules.silver_chest_chance_percent[static_cast<std::size_t>(difficulty)])) {
        const int silver = services.content.relics.impressions.silver_chest_kind;
        ledger.grant_items(player, silver, 1, true);
        text += "," + item_text(services, silver, 1);
    }
    return text;
}

/// shenqi_bat|artifact|difficulty: fights the artifact's dungeon at difficulty 0, 1 or 2.
void shenqi_bat(BattleWorld& world, Context& context, const Request& request) {
    Services& services = world.services;
    const ArtifactRules& rules = services.content.relics.artifacts;
    const PlayerId player = request.player;
    const auto artifact = fields::whole(request.fields[0], 0, ArtifactRules::count - 1);
    const auto difficulty = fields::whole(request.fields[1], 0, ArtifactRules::difficulties - 1);
    if (!artifact || !difficulty) return refuse(context, battle_notice::bad_request);
    if (below_level(context, player, rules.unlock_level)) return;
    if (battles_left(services, player) == 0) return refuse(context, relic_notice::no_battles_left);
    // The day's count rises only when a battle settles, so a second battle started before then
    // would pass the allowance check on the old count.
    if (world.arena.in_mode_battle(player)) return refuse(context, battle_notice::in_battle);

    const auto d = static_cast<std::size_t>(*difficulty);
    const int level = rules.monster_level(*artifact, *difficulty);
    std::vector<battle::Combatant> units = battle::player_side(services, player);
    // Each guardian takes the next figure number, so three of them use guardian_figure to
    // guardian_figure + 2. The final argument is true for the first guardian of a group and false
    // for a lone one.
    for (int i = 0; i < rules.guardians[d]; ++i)
        units.push_back(battle::monster(services.content.battle, rules.guardian_name, rules.guardian_figure + i, level,
                                        rules.monster_stat_percent[d], i == 0 && rules.guardians[d] > 1));
    // The whole fight is computed here, before anything is shown, so the outcome is already fixed
    // when the settlement is built.
    battle::Staged staged{battle::resolve(services.content.battle, std::move(units), seed(services)), {}};
    const bool won = staged.battle.outcome == battle::Outcome::won;
    // Taken now and captured, so the battle is charged to the day it was fought even if it settles
    // after midnight.
    const std::int64_t day = today(services);
    const int n = *artifact;
    const int chosen = *difficulty;
    // Captures plain copies, because the settlement may run after this handler's locals are gone.
    staged.settle = [player, n, chosen, day, won](Ledger& ledger) {
        RelicStore& relics = ledger.services().relics;
        // Win or lose, the battle counts against the day's allowance.
        relics.set_battles(player, day, relics.battles_on(player, day) + 1);
        // A loss ends here: it has used up one battle, but pays nothing and announces no event.
        if (!won) return ledger.push(player, battle::lost_line());
        // pay_win runs as the argument, so the reward is granted before its line is pushed, and
        // the event follows both.
        ledger.push(player, battle::won_without_experience_line(pay_win(ledger, player, n, chosen)));
        ledger.announce({player, EventKind::battle_won, chosen, n, "shenqi"});
    };
    // Sent before the arena takes over, so the client gets the command's answer ahead of what the
    // battle sends.
    context.send(Reply("shenqi_bat"));
    world.arena.play(player, std::move(staged));
}

}  // namespace

// Both handlers hold `world` by reference, so it must outlive the command table.
void add_artifact_battle_commands(CommandTable& commands, BattleWorld& world) {
    commands.add({"get_huoqu", 0, 0, Access::player,
                  [&world](Context& context, const Request& request) { get_huoqu(world, context, request); }});
    commands.add({"shenqi_bat", 2, 2, Access::player,
                  [&world](Context& context, const Request& request) { shenqi_bat(world, context, request); }});
}

}  // namespace pq::server
