// While you were away: a player whose connection went while hunting is granted, at the
// next sign-in, a share of what their own recent hunting earned an hour, for the time they
// were away (capped), and told so once in `lixian_js`. Rules: docs/rules/battle.md.
#include <algorithm>
#include <map>
#include <string>

#include "server/features/battle_world.hpp"
#include "server/game/ledger.hpp"
#include "server/game/piece_roll.hpp"

namespace pq::server {

using namespace battle_support;

void note_away(BattleWorld& world, PlayerId player) {
    Services& services = world.services;
    // The stretch just ended is what the reward measures; one too short to tell keeps the
    // rate noted before.
    const std::int64_t min_ms = std::int64_t{services.content.world.away.sample_minutes} * 60'000;
    const std::optional<AwayRate> rate = world.tally.rate(player, services.scheduler.now(), min_ms);
    // Nobody waits on it, and ten thousand players may leave at once: it joins a group.
    services.commit_group.add([&services, player, rate, since = services.unix_time()] {
        HuntingState state = services.battles.hunting(player);
        state.away_since = since;
        if (rate) state.away_rate = *rate;
        services.battles.set_hunting(player, state);
    });
}

void grant_away(BattleWorld& world, Context& context, PlayerId player) {
    Services& services = world.services;
    const content::WorldRules& rules = services.content.world;
    const content::BattleRules& battle = services.content.battle;
    services.commit_group.flush();  // a departure still waiting for its group is written first
    if (services.battles.hunting(player).away_since == 0) return;
    Ledger ledger(context);
    HuntingState state = services.battles.hunting(player);
    const std::int64_t away = std::max<std::int64_t>(0, services.unix_time() - state.away_since);
    state.away_since = 0;
    services.battles.set_hunting(player, state);
    if (away < std::int64_t{rules.away.min_minutes} * 60) return ledger.commit();

    const std::int64_t counted = std::min<std::int64_t>(away, std::int64_t{rules.away.max_hours} * 3600);
    const auto& area = rules.areas[static_cast<std::size_t>(std::clamp(state.area, 0, static_cast<int>(rules.areas.size()) - 1))];
    const int level = (area.min_level + area.max_level) / 2;
    const std::int64_t share = rules.away.percent;
    std::int64_t battles = 0;
    std::int64_t experience = 0;
    std::int64_t gold = 0;
    if (state.away_rate.known()) {
        // A share of what their own hunting earned an hour: area or cave, pace, gear and
        // bonuses all in it.
        battles = state.away_rate.wins * counted / 3600;
        experience = state.away_rate.experience * counted / 3600 * share / 100;
        gold = state.away_rate.gold * counted / 3600 * share / 100;
    } else {
        // Nothing measured yet: battles of the middle level of the area at the pace played.
        battles = counted * rules.away.battles_per_hour * played_speed(services, player) / 3600;
        experience = battles * battle.win_experience(level) * share / 100 *
                     (100 + experience_bonus_percent(services, player)) / 100;
        gold = battles * battle.win_gold(level) * share / 100 * (100 + gold_bonus_percent(services, player)) / 100;
    }
    ledger.grant_experience(player, experience);
    ledger.grant_gold(player, gold);

    std::string drops;
    const auto draws = [&](int chance, int cap) {
        return std::min<std::int64_t>(cap, battles * chance / 100 * share / 100);
    };
    std::map<int, std::int64_t> items;
    if (!rules.items.empty()) {
        std::vector<int> weights;
        for (const auto& item : rules.items) weights.push_back(item.weight);
        for (std::int64_t i = draws(rules.item_chance_percent, rules.away.max_item_stacks); i > 0; --i) {
            const auto& item = rules.items[services.random.weighted(weights)];
            items[item.kind] += item.count;
        }
    }
    for (const auto& [kind, count] : items) {
        ledger.grant_items(player, kind, count, false);
        drops += (drops.empty() ? "" : ",") + item_text(services, kind, count);
    }
    const std::int64_t pieces = draws(rules.piece_chance_percent, rules.away.max_pieces);
    const auto& equipment = services.content.equipment;
    for (std::int64_t i = 0; i < pieces; ++i) {
        const int quality = static_cast<int>(services.random.weighted(rules.piece_quality_weights));
        const int kind = static_cast<int>(services.random.between(0, content::EquipmentRules::kind_count - 1));
        ledger.grant_drop(player, roll_piece(equipment, services.random, std::min(level, equipment.max_level), quality, kind));
    }
    if (pieces > 0) drops += (drops.empty() ? "" : ",") + std::string("装备x") + std::to_string(pieces);

    // Ours: a client that does not know it ignores it, as it does every unknown reply.
    ledger.reply(Reply("lixian_js").field(away).field(battles).field(experience).field(gold).field(drops));
    ledger.announce({player, EventKind::feature_used, battles, 0, "away"});
    ledger.commit();
}

}  // namespace pq::server
