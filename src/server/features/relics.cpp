// Relics: the five immortal swords, impressions drawn from silver chests, the 39 divine
// artifacts and the five-element points (docs/rules/relics.md). The artifact battles run
// on the battle engine and live with the other battle modes.
#include <string>

#include "server/features/features.hpp"
#include "server/features/fields.hpp"
#include "server/features/relic_notices.hpp"
#include "server/game/fighter_stats.hpp"
#include "server/game/ledger.hpp"
#include "server/game/relic_pushes.hpp"

namespace pq::server {

namespace {

using namespace relic_notice;
using content::ArtifactRules;
using content::ImpressionRules;
using content::SwordRules;

// --- swords -------------------------------------------------------------------------------

void get_xianjian(Context& context, const Request& request) {
    context.send(relic_pushes::swords(context.services(), request.player));
}

void xj_chakan(Context& context, const Request& request) {
    // Swords are numbered from 0, so the last valid number is one below the count; anything else
    // is refused before it reaches the store.
    const auto sword = fields::whole(request.fields[0], 0, SwordRules::count - 1);
    if (!sword) return refuse(context, bad_request);
    const SwordProgress progress = context.services().relics.sword(request.player, *sword);
    context.send(Reply("xj_chakan").field(progress.level).field(progress.stars));
}

/// xj_shengji|sword: one level, for the gold the confirmation dialog showed.
void xj_shengji(Context& context, const Request& request) {
    const auto sword = fields::whole(request.fields[0], 0, SwordRules::count - 1);
    if (!sword) return refuse(context, bad_request);
    Ledger ledger(context);
    Services& services = ledger.services();
    const SwordRules& rules = services.content.relics.swords;
    SwordProgress progress = services.relics.sword(request.player, *sword);
    // Must come before the price lookup: level_gold is indexed by the current level, and at()
    // throws when there is no entry for it.
    if (progress.level >= rules.max_level) return refuse(context, sword_top_level);
    // The entry at the current level is the price of the next one, so a sword at level 0 pays
    // entry 0 to reach level 1.
    if (!ledger.pay_gold(request.player, rules.level_gold.at(progress.level))) return refuse(context, no_gold);
    ++progress.level;
    services.relics.set_sword(request.player, *sword, progress);
    ledger.reply(Reply("xj_shengji"));
    // The event carries the level just reached, then the sword's number.
    ledger.announce({request.player, EventKind::feature_used, progress.level, *sword, "sword_level"});
    ledger.commit();
}

/// shengxing|sword: one star, for the sword's own fragments.
void shengxing(Context& context, const Request& request) {
    const auto sword = fields::whole(request.fields[0], 0, SwordRules::count - 1);
    if (!sword) return refuse(context, bad_request);
    Ledger ledger(context);
    Services& services = ledger.services();
    const SwordRules& rules = services.content.relics.swords;
    SwordProgress progress = services.relics.sword(request.player, *sword);
    // As with levels, the top is checked first because star_fragments is indexed by the stars the
    // sword has now.
    if (progress.stars >= rules.max_stars) return refuse(context, sword_top_stars);
    // Each sword has its own kind of fragment, so fragments of one cannot raise another.
    const int fragments = rules.fragment_kinds[static_cast<std::size_t>(*sword)];
    if (!ledger.spend_items(request.player, fragments, rules.star_fragments.at(progress.stars)))
        return refuse(context, no_fragments);
    ++progress.stars;
    services.relics.set_sword(request.player, *sword, progress);
    ledger.reply(Reply("shengxing"));
    ledger.announce({request.player, EventKind::feature_used, progress.stars, *sword, "sword_star"});
    ledger.commit();
}

// --- impressions --------------------------------------------------------------------------

/// One draw's outcome, written into the player's state through the ledger; returns its line.
std::string draw_impression(Ledger& ledger, PlayerId player, std::array<int, ImpressionRules::count>& percents) {
    // Only the impression case changes percents, and only in the caller's array, which the caller
    // must store. The fragment and gold cases pay through the ledger at once.
    Services& services = ledger.services();
    const ImpressionRules& rules = services.content.relics.impressions;
    // A copy, because the weights may be changed for this one draw and the shared rules must stay
    // as they are.
    std::array<int, 3> weights = rules.weights;
    bool any_below_cap = false;
    for (const int p : percents) any_below_cap = any_below_cap || p < rules.max_percent;
    if (!any_below_cap) weights[0] = 0;  // every impression is full: draw something else
    // Keeps the draw possible when nothing else has weight: {5, 0, 0} with every impression full
    // becomes {0, 0, 0} and then {0, 0, 1}, which pays gold.
    if (weights[0] + weights[1] + weights[2] == 0) weights[2] = 1;
    switch (services.random.weighted(weights)) {
        case 0: {
            // Collects the impressions still below the cap, so the draw is spread over those
            // alone. The list is not empty here, because this case loses its weight when all are
            // full.
            std::vector<int> open;
            for (int i = 0; i < ImpressionRules::count; ++i)
                if (percents[static_cast<std::size_t>(i)] < rules.max_percent) open.push_back(i);
            // The draw picks a place in the list, not an impression: with open {1, 3, 4}, a draw
            // of 2 raises impression 4.
            const int pick = open[static_cast<std::size_t>(services.random.between(0, static_cast<std::int64_t>(open.size()) - 1))];
            ++percents[static_cast<std::size_t>(pick)];
            return rules.names[static_cast<std::size_t>(pick)] + "印象+1%";
        }
        case 1: {
            const auto& swords = services.content.relics.swords;
            // The sword is drawn first and the number of fragments second, with both limits of
            // that number included.
            const auto sword = static_cast<std::size_t>(services.random.between(0, SwordRules::count - 1));
            const auto count = services.random.between(rules.fragments_min, rules.fragments_max);
            const int kind = swords.fragment_kinds[sword];
            ledger.grant_items(player, kind, count, true);
            return "获得" + services.content.items.names[static_cast<std::size_t>(kind)] + "X" + std::to_string(count);
        }
        default: {
            const auto account = services.accounts.find(player);
            // The gold grows with the level: 100 per level pays a level 30 player 3000. Without an
            // account, level 1 is used.
            const std::int64_t gold = rules.gold_per_level * (account ? account->level : 1);
            ledger.grant_gold(player, gold);
            return "获得金币X" + std::to_string(gold);
        }
    }
}

/// dankai_yinxiang (one draw) and shilian_yinxiang (ten): each spends a silver chest.
void draw_impressions(Context& context, const Request& request, int draws) {
    // Runs one or more draws under a single ledger, so the chests, the winnings and the new
    // percentages are committed together.
    Ledger ledger(context);
    Services& services = ledger.services();
    const ImpressionRules& rules = services.content.relics.impressions;
    // All chests are spent up front, one for each draw. A player with nine who asks for ten draws
    // is refused and gets none.
    if (!ledger.spend_items(request.player, rules.silver_chest_kind, draws)) return refuse(context, no_silver_chests);
    // Read once and carried through the draws, so each sees what the earlier ones raised. With a
    // cap of 100, an impression at 99 can be raised by only one of the ten.
    auto percents = services.relics.impressions(request.player);
    std::string lines;
    for (int i = 0; i < draws; ++i) lines += (i ? "," : "") + draw_impression(ledger, request.player, percents);
    services.relics.set_impressions(request.player, percents);
    // The client has one reply for both: it writes the line into the activity log.
    ledger.reply(Reply("dankai_yinxiang").field(lines));
    // Takes the percentages at hand, which match what was just stored, and so needs no second
    // read.
    ledger.reply(relic_pushes::impressions(services, request.player, percents));
    ledger.announce({request.player, EventKind::feature_used, draws, 0, "impression"});
    ledger.commit();
}

// --- artifacts ----------------------------------------------------------------------------

void get_shenqi_xq(Context& context, const Request& request) {
    const auto artifact = fields::whole(request.fields[0], 0, ArtifactRules::count - 1);
    if (!artifact) return refuse(context, bad_request);
    const auto& recipe = context.services().content.relics.artifacts.entries[static_cast<std::size_t>(*artifact)].recipe;
    Reply reply("get_shenqi_xq");
    // Without a recipe the reply still has two fields, as many as a recipe of two ingredients
    // fills. Otherwise each field is "artifact[count", so 3 of artifact 7 reads "7[3".
    if (recipe.empty()) {
        reply.field("").field("");
    } else {
        for (const auto& ingredient : recipe)
            reply.field(std::to_string(ingredient.artifact) + "[" + std::to_string(ingredient.count));
    }
    context.send(reply);
}

/// shenqi_hc|artifact: the two ingredients and the material make one more.
void shenqi_hc(Context& context, const Request& request) {
    const auto artifact = fields::whole(request.fields[0], 0, ArtifactRules::count - 1);
    if (!artifact) return refuse(context, bad_request);
    Ledger ledger(context);
    Services& services = ledger.services();
    const ArtifactRules& rules = services.content.relics.artifacts;
    const auto& recipe = rules.entries[static_cast<std::size_t>(*artifact)].recipe;
    if (recipe.empty()) return refuse(context, no_recipe);
    // A local copy that serves as scratch space: counts may go below zero here, and nothing is
    // stored until every check has passed.
    auto held = services.relics.artifacts(request.player, ArtifactRules::count);
    // Everything is subtracted before anything is tested, so an ingredient listed twice is judged
    // by its total: 3 held against 2 and 2 gives -1 and a refusal.
    for (const auto& ingredient : recipe) held[static_cast<std::size_t>(ingredient.artifact)] -= ingredient.count;
    for (const auto& ingredient : recipe)
        if (held[static_cast<std::size_t>(ingredient.artifact)] < 0) return refuse(context, no_ingredients);
    // The material is spent last of the costs, once the ingredient artifacts are known to suffice.
    if (!ledger.spend_items(request.player, ArtifactRules::material_kind(*artifact), rules.material_count))
        return refuse(context, no_ingredients);
    // Raised only after the checks, so the artifact being made cannot help to pay for itself.
    ++held[static_cast<std::size_t>(*artifact)];
    for (const auto& ingredient : recipe)
        services.relics.set_artifact(request.player, ingredient.artifact, held[static_cast<std::size_t>(ingredient.artifact)]);
    services.relics.set_artifact(request.player, *artifact, held[static_cast<std::size_t>(*artifact)]);
    ledger.reply(notice(combined));
    // Comes after the writes, since it is given no counts and has to look them up.
    ledger.reply(relic_pushes::artifacts(services, request.player));
    ledger.announce({request.player, EventKind::feature_used, 1, *artifact, "artifact_combine"});
    ledger.commit();
}

}  // namespace

// Registers the relic commands with the fewest and most fields each accepts; handlers that read a
// field rely on the 1, 1 entries to have it there. It also sends the five-element points at
// sign-in, for which no command is registered here.
void add_relic_commands(CommandTable& commands, GameHooks& hooks) {
    commands.add({"get_xianjian", 0, 0, Access::player, get_xianjian});
    commands.add({"xj_chakan", 1, 1, Access::player, xj_chakan});
    commands.add({"xj_shengji", 1, 1, Access::player, xj_shengji});
    commands.add({"shengxing", 1, 1, Access::player, shengxing});
    commands.add({"get_yinxiang", 0, 0, Access::player, [](Context& context, const Request& request) {
                      Services& services = context.services();
                      context.send(relic_pushes::impressions(services, request.player,
                                                             services.relics.impressions(request.player)));
                  }});
    // Single and tenfold draws differ only in the count passed on, so both follow the same rules
    // for cost and caps.
    commands.add({"dankai_yinxiang", 0, 0, Access::player,
                  [](Context& context, const Request& request) { draw_impressions(context, request, 1); }});
    commands.add({"shilian_yinxiang", 0, 0, Access::player,
                  [](Context& context, const Request& request) { draw_impressions(context, request, 10); }});
    commands.add({"get_shenqi", 0, 0, Access::player, [](Context& context, const Request& request) {
                      context.send(relic_pushes::artifacts(context.services(), request.player));
                  }});
    commands.add({"get_shenqi_xq", 1, 1, Access::player, get_shenqi_xq});
    commands.add({"shenqi_hc", 1, 1, Access::player, shenqi_hc});
    hooks.on_sign_in.add([](Context& context, PlayerId player) {
        context.send(relic_pushes::elements(context.services(), player));
    });
}

}  // namespace pq::server
