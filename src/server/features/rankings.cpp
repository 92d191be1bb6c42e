// The rankings (`get_paihang`): kind 0 by level, kind 1 by gold, kind 2 by power; the
// ranking window opens (no field) on the level ranking. Level and gold are read through
// their indexes; power is computed from every player's fighters and kept for
// `social.json: rankings.power_refresh_seconds`. Rules: docs/rules/rankings.md.
//
// A row is "name]level text": the client puts "等级:" before the second piece, so the
// number a ranking orders by follows the level there.
#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "server/features/features.hpp"
#include "server/features/fields.hpp"
#include "server/features/social_notices.hpp"
#include "server/game/fighter_stats.hpp"

namespace pq::server {

namespace {

enum class Ranking { level = 0, gold = 1, power = 2 };

/// The power ranking as last computed.
struct PowerCache {
    std::vector<RankedPlayer> top;
    std::optional<std::int64_t> computed_at;
};

std::int64_t power_of(Services& services, PlayerId player) {
    const StatValues& weights = services.content.social.power_weights;
    std::int64_t power = 0;
    for (const Fighter fighter : {Fighter::character, Fighter::pet}) {
        const FighterStats stats = compute_fighter(services.content, gather_fighter(services, player, fighter));
        for (const Stat stat : all_stats) power += stats.stats[stat] * weights[stat];
    }
    return power;
}

const std::vector<RankedPlayer>& power_ranking(PowerCache& cache, Services& services) {
    const std::int64_t now = services.unix_time();
    const auto& social = services.content.social;
    if (cache.computed_at && now - *cache.computed_at < social.power_refresh_seconds) return cache.top;
    std::vector<RankedPlayer> all = services.rankings.everyone();
    for (RankedPlayer& row : all) row.score = power_of(services, row.player);
    const auto rows = std::min<std::size_t>(all.size(), static_cast<std::size_t>(social.ranking_rows));
    std::partial_sort(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(rows), all.end(),
                      [](const RankedPlayer& a, const RankedPlayer& b) {
                          return a.score != b.score ? a.score > b.score : a.player < b.player;
                      });
    all.resize(rows);
    cache.top = std::move(all);
    cache.computed_at = now;
    return cache.top;
}

std::string row_text(const RankedPlayer& row, Ranking ranking) {
    std::string text = row.name + "]" + std::to_string(row.level);
    if (ranking == Ranking::gold) text += "   金币:" + std::to_string(row.score);
    if (ranking == Ranking::power) text += "   战力:" + std::to_string(row.score);
    return text;
}

void get_paihang(PowerCache& cache, Context& context, const Request& request) {
    Ranking ranking = Ranking::level;
    if (!request.fields.empty()) {
        const auto kind = fields::whole(request.fields[0], 0, 2);
        if (!kind) return context.send(notice(social_notice::bad_request));
        ranking = static_cast<Ranking>(*kind);
    }
    Services& services = context.services();
    const int rows = services.content.social.ranking_rows;
    std::vector<RankedPlayer> fresh;
    const std::vector<RankedPlayer>* top = &fresh;
    switch (ranking) {
        case Ranking::level: fresh = services.rankings.by_level(rows); break;
        case Ranking::gold: fresh = services.rankings.by_gold(rows); break;
        case Ranking::power: top = &power_ranking(cache, services); break;
    }
    Reply reply("get_paihang");
    for (const RankedPlayer& row : *top) reply.field(row_text(row, ranking));
    context.send(reply);
}

}  // namespace

void add_ranking_commands(CommandTable& commands, GameHooks& hooks) {
    auto cache = std::make_shared<PowerCache>();
    hooks.services.on_forget.add([cache] { *cache = PowerCache{}; });
    commands.add({"get_paihang", 0, 1, Access::player,
                  [cache](Context& context, const Request& request) { get_paihang(*cache, context, request); }});
}

}  // namespace pq::server
