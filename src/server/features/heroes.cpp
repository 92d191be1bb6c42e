// The roster: listing, the two formations, raising a star grade and converting a hero.
//
// Formation one's hero fights with the character, formation two's with the pet (see
// docs/rules/heroes.md). Tapping a hero's line-up button moves it along
// none → one → two → none, taking the place of whoever held that formation.
#include <algorithm>
#include <array>
#include <string>

#include "server/features/features.hpp"
#include "server/features/fields.hpp"
#include "server/features/hero_notices.hpp"
#include "server/game/ledger.hpp"
#include "server/game/pushes.hpp"

namespace pq::server {

namespace {

using namespace hero_notice;
using content::HeroRules;

/// shangzheng|one|two: the heroes of the two formations, -1 where one is empty.
Reply formations(Services& services, PlayerId player) {
    Reply reply("shangzheng");
    // The fields carry no labels, so their order alone tells the formations apart: one must come
    // before two.
    for (const int formation : {1, 2}) {
        const auto hero = services.heroes.in_formation(player, formation);
        reply.field(hero ? hero->id : -1);
    }
    return reply;
}

// Only reads, so it answers straight through the context with no ledger: the roster first, then
// which of its heroes stand in the formations.
void get_juese(Context& context, const Request& request) {
    Services& services = context.services();
    context.send(pushes::roster(services, request.player));
    context.send(formations(services, request.player));
}

// Moves one hero a step along the cycle and answers with both formations as they then stand. Both
// refusals come before the first write.
void shangzheng(Context& context, const Request& request) {
    const auto id = fields::id(request.fields[0]);
    if (!id) return refuse(context, bad_request);
    Ledger ledger(context);
    HeroStore& heroes = ledger.services().heroes;
    const auto hero = heroes.find(request.player, *id);
    if (!hero) return refuse(context, no_such_hero);
    // Formations are numbered 1 and 2, with 0 for none: a hero at 0 goes to 1, at 1 to 2, and at 2
    // to (2 + 1) % 3 = 0.
    const int next = (hero->formation + 1) % 3;
    if (next != 0) {
        // The formation's old hero steps out first: one hero per formation.
        if (const auto holder = heroes.in_formation(request.player, next)) heroes.set_formation(holder->id, 0);
    }
    // The one number also takes the hero out of its former formation. If A holds one and B holds
    // two, a tap on A leaves B at 0 and A at 2, with formation one empty: the two do not swap.
    heroes.set_formation(hero->id, next);
    ledger.reply(formations(ledger.services(), request.player));
    ledger.commit();
}

// Fields are the hero to raise, then the two materials it uses up. The checks run from the
// cheapest to the payment, and only then are the heroes changed, all under one ledger commit.
void shengxing_send(Context& context, const Request& request) {
    const auto target_id = fields::id(request.fields[0]);
    const auto first_id = fields::id(request.fields[1]);
    const auto second_id = fields::id(request.fields[2]);
    if (!target_id || !first_id || !second_id) return refuse(context, bad_request);
    // Three different heroes are needed: were the target also a material, it would be raised and
    // then removed below, and one hero given twice would count as both materials.
    if (*target_id == *first_id || *target_id == *second_id || *first_id == *second_id)
        return refuse(context, same_hero_twice);

    Ledger ledger(context);
    Services& services = ledger.services();
    const HeroRules& rules = services.content.heroes;
    const auto target = services.heroes.find(request.player, *target_id);
    const auto first = services.heroes.find(request.player, *first_id);
    const auto second = services.heroes.find(request.player, *second_id);
    if (!target || !first || !second) return refuse(context, no_such_hero);
    // Grades count from 0, so a hero shows one star more than its grade. With `max_stars` at 5,
    // grade 3 may still rise to 4, while grade 4 is refused. The check also comes before `grade`
    // is used as an index into the price list.
    if (target->grade + 1 >= rules.max_stars) return refuse(context, top_grade);
    if (first->kind != target->kind || first->grade != target->grade) return refuse(context, wrong_first_material);
    if (HeroRules::element_of(second->kind) != HeroRules::element_of(target->kind) || second->grade != target->grade)
        return refuse(context, wrong_second_material);
    // Only the materials have to be out of the formations. The target may be raised while it is
    // lined up, and its formation is not touched.
    if (first->formation != 0 || second->formation != 0) return refuse(context, material_in_formation);
    // Payment is the last check, so a request refused for any other reason has not been charged.
    // The price is looked up by the grade the hero has before the rise.
    if (!ledger.pay_gold(request.player, rules.star_up_gold[static_cast<std::size_t>(target->grade)]))
        return refuse(context, no_gold);

    services.heroes.set_grade(target->id, target->grade + 1);
    services.heroes.remove(first->id);
    services.heroes.remove(second->id);
    ledger.roster_changed(request.player);
    ledger.reply(Reply("shengxing_send"));
    ledger.reply(formations(services, request.player));
    ledger.announce({request.player, EventKind::feature_used, target->grade + 1, target->kind, "star_up"});
    ledger.commit();
}

/// A kind other than `from`, drawn by the conversion weights.
int conversion_target(Services& services, int from) {
    // Works on a copy, because the weights belong to the shared content and zeroing an entry there
    // would change later conversions for everyone.
    std::array<int, HeroRules::kind_count> weights = services.content.heroes.conversion_weights;
    // A zero weight takes the present kind out of the draw: weights 5, 3, 2 with `from` = 1 become
    // 5, 0, 2. The range check protects the index; for a kind outside it, the draw uses the
    // weights unchanged.
    if (from >= 0 && from < HeroRules::kind_count) weights[static_cast<std::size_t>(from)] = 0;
    return static_cast<int>(services.random.weighted(weights));
}

// Trades gold for a chance at another kind. Success changes the kind and keeps the grade; failure
// costs a grade, or the hero itself at grade 0. A lined-up hero is accepted too, so a failure can
// empty a formation.
void zhuanhuang_send(Context& context, const Request& request) {
    const auto id = fields::id(request.fields[0]);
    if (!id) return refuse(context, bad_request);
    Ledger ledger(context);
    Services& services = ledger.services();
    const HeroRules& rules = services.content.heroes;
    const auto hero = services.heroes.find(request.player, *id);
    if (!hero) return refuse(context, no_such_hero);
    // The price is paid before the draw and is not given back on failure.
    if (!ledger.pay_gold(request.player, rules.conversion_gold)) return refuse(context, no_gold);

    const bool converted = services.random.percent(rules.conversion_success_percent);
    if (converted) {
        services.heroes.set_kind(hero->id, conversion_target(services, hero->kind));
    } else if (hero->grade > 0) {
        // The kind stays as it was: a failed hero of grade 2 is the same hero at grade 1.
        services.heroes.set_grade(hero->id, hero->grade - 1);
    } else {
        services.heroes.remove(hero->id);  // a one-star hero that fails is gone
    }
    ledger.roster_changed(request.player);
    // The client reads "s" as a failure and anything else as a success.
    ledger.reply(Reply("zhuanhuang_send").field(converted ? "ok" : "s"));
    // Sent in every outcome, since a removed hero may have held a formation, which then has to
    // show as -1.
    ledger.reply(formations(services, request.player));
    // The event's number tells the outcome, 1 for a conversion and 0 for a failure, so listeners
    // are told of both.
    ledger.announce({request.player, EventKind::feature_used, converted ? 1 : 0, hero->kind, "convert"});
    ledger.commit();
}

// Runs as a registration hook. Kind, grade and formation all come from the content, so a starter
// hero can be lined up from the beginning; no check here keeps two of them out of the same
// formation, so the content has to.
void give_starter_heroes(Services& services, PlayerId player) {
    for (const auto& hero : services.content.starter.heroes)
        services.heroes.add(player, hero.kind, hero.grade, hero.formation);
}

}  // namespace

// The two numbers are the fewest and most fields a command accepts. Handlers index
// `request.fields` without a size check and rely on them, so a handler that reads another field
// needs its numbers raised here.
void add_hero_commands(CommandTable& commands, GameHooks& hooks) {
    commands.add({"get_juese", 0, 0, Access::player, get_juese});
    commands.add({"shangzheng", 1, 1, Access::player, shangzheng});
    commands.add({"shengxing_send", 3, 3, Access::player, shengxing_send});
    commands.add({"zhuanhuang_send", 1, 1, Access::player, zhuanhuang_send});
    hooks.on_register.add(give_starter_heroes);
}

}  // namespace pq::server
