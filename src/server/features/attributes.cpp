// The attribute sheet of the character and the pet, attribute points and their reset,
// fruits that raise an attribute for good, the profession, the bonus panel, and the
// level and experience bar sent at sign-in.
//
// Sections: the sheet · points · fruits · reset · profession · bonus · registration
#include <array>
#include <memory>
#include <numeric>
#include <string>
#include <unordered_map>

#include "server/features/features.hpp"
#include "server/features/fields.hpp"
#include "server/features/hero_notices.hpp"
#include "server/game/fighter_stats.hpp"
#include "server/game/ledger.hpp"
#include "server/game/pushes.hpp"

namespace pq::server {

namespace {

using namespace hero_notice;

/// Which fighter's sheet each player looked at last, so the switch shows the other.
using SheetViews = std::unordered_map<PlayerId, Fighter>;

// Takes tenths of a percent and splits them by integer division, so 1234 gives "123.4%" and 50
// gives "5.0%"; no floating point is involved, so nothing is rounded.
std::string per_mille_text(std::int64_t per_mille) {
    return std::to_string(per_mille / 10) + "." + std::to_string(per_mille % 10) + "%";
}

// --- the sheet -------------------------------------------------------------------------------

std::int64_t points_left(Services& services, const FighterInputs& in) {
    // The int64 start value makes the whole sum 64-bit; a plain 0 would add up in int and could
    // overflow. What is left is never stored but worked out from the level: if the level gives 20
    // points and 10 and 5 are spent, 5 remain.
    const std::int64_t spent = std::accumulate(in.progress.points.begin(), in.progress.points.end(), std::int64_t{0});
    return services.content.progression.points_at(in.level) - spent;
}

/// get_shuxing (character) or get_chongwu (pet): 18 parts after the type, in the order
/// of the sheet's labels.
Reply sheet(Services& services, PlayerId player, Fighter fighter) {
    // One gathering feeds the level, the computed stats and the points left, so those parts of a
    // sheet agree with each other. It reads stored progress afresh, so a handler that changes
    // something must store it before building the sheet.
    const FighterInputs in = gather_fighter(services, player, fighter);
    const FighterStats stats = compute_fighter(services.content, in);
    const std::string title =
        fighter == Fighter::character ? services.accounts.find(player)->display_name : std::string("宠物");
    const std::array<int, 4>& mutations = stats.mutation_percent;
    // The parts have no names, only positions, so adding or moving one shifts the meaning of those
    // after it. The experience is kept per player, not per fighter: the pet's sheet carries the
    // player's own experience, set against what the level in the gathered inputs needs.
    return Reply(fighter == Fighter::character ? "get_shuxing" : "get_chongwu")
        .field(title)
        .field(in.level)
        .field(stats.stats[Stat::health])
        .field(stats.stats[Stat::attack])
        .field(stats.stats[Stat::defence])
        .field(stats.stats[Stat::magic])
        .field(per_mille_text(stats.crit_per_mille))
        .field(per_mille_text(stats.crit_damage_per_mille))
        .field(stats.attributes[0])
        .field(stats.attributes[1])
        .field(stats.attributes[2])
        .field(stats.stats[Stat::speed])
        .field("剩余点数:" + std::to_string(points_left(services, in)))
        .field(std::to_string(services.progress.progress(player).experience) + "/" +
               std::to_string(services.content.progression.experience_to_next(in.level)))
        .field(std::to_string(mutations[0]) + "%")
        .field(std::to_string(mutations[1]) + "%")
        .field(std::to_string(mutations[2]) + "%")
        .field(std::to_string(mutations[3]) + "%");
}

void show_sheet(Context& context, SheetViews& views, PlayerId player, Fighter fighter) {
    // Recorded on each showing, so that the next `qiehuan_shuxing` knows which fighter to turn
    // away from.
    views[player] = fighter;
    context.send(sheet(context.services(), player, fighter));
}

// --- points ------------------------------------------------------------------------------------

void add_points(Context& context, const Request& request, Fighter fighter, SheetViews& views) {
    // The range check comes before the cast further down, because the value becomes an array
    // index. The amount starts at 1, since a negative one would pass the check against the points
    // left and hand points back.
    const auto attribute = fields::whole(request.fields[0], 0, attribute_count - 1);
    const auto amount = fields::whole(request.fields[1], 1, 1'000'000'000);
    if (!attribute || !amount) return refuse(context, bad_request);
    Ledger ledger(context);
    Services& services = ledger.services();
    const FighterInputs in = gather_fighter(services, request.player, fighter);
    // Spending exactly what is left is allowed: with 5 points left, 5 goes through and 6 is
    // refused.
    if (*amount > points_left(services, in)) return refuse(context, not_enough_points);
    // The progress is copied, changed in one element and stored whole, so the fighter's fruit
    // raises and bonus steps are carried over unchanged.
    FighterProgress progress = in.progress;
    progress.points[static_cast<std::size_t>(*attribute)] += *amount;
    services.progress.set_fighter(request.player, fighter, progress);
    views[request.player] = fighter;
    // Built after `set_fighter`, so the sheet already shows the raised attribute and the smaller
    // remainder.
    ledger.reply(sheet(services, request.player, fighter));
    ledger.reply(notice(points_added));
    ledger.commit();
}

// --- fruits ------------------------------------------------------------------------------------

/// Raise n of an attribute (counting from 0) eats n + 1 fruits of its kind.
void eat_fruit(Context& context, const Request& request) {
    const auto kind = fields::whole(request.fields[0], 0, attribute_count - 1);
    if (!kind) return refuse(context, bad_request);
    Ledger ledger(context);
    Services& services = ledger.services();
    FighterProgress progress = services.progress.fighter(request.player, Fighter::character);
    // A reference into the local copy, so the increment below changes what `set_fighter` stores.
    auto& raises = progress.fruit_raises[static_cast<std::size_t>(*kind)];
    // The price is taken from the count before it goes up. With 0 raises the next costs 1 fruit,
    // with 2 it costs 3, so the first three raises eat 1 + 2 + 3 = 6. Incrementing first would
    // charge one fruit too many.
    if (!ledger.spend_fruits(request.player, *kind, raises + 1)) return refuse(context, not_enough_fruit);
    ++raises;
    services.progress.set_fighter(request.player, Fighter::character, progress);
    const auto& items = services.content.items;
    // The text names the fruit and the attribute gained by this one raise, not the total from all
    // raises so far.
    ledger.reply(notice("使用成功," + items.fruit_names[static_cast<std::size_t>(*kind)] + "+" +
                        std::to_string(items.fruit_attribute_per_raise)));
    ledger.announce({request.player, EventKind::feature_used, 1, *kind, "fruit"});
    ledger.commit();
}

// --- reset -------------------------------------------------------------------------------------

void chongzhgi(Context& context, const Request& request, SheetViews& views) {
    const auto which = fields::whole(request.fields[0], 0, 1);
    if (!which) return refuse(context, bad_request);
    // The check above admits just 0 and 1, so the cast cannot produce a value outside the two
    // fighters.
    const Fighter fighter = static_cast<Fighter>(*which);
    Ledger ledger(context);
    Services& services = ledger.services();
    FighterProgress progress = services.progress.fighter(request.player, fighter);
    // With no points spent in any attribute the request ends here, before gold is taken, so nobody
    // pays for a reset that changes nothing.
    if (progress.points == std::array<std::int64_t, attribute_count>{}) return refuse(context, nothing_to_reset);
    // The price follows the account's level for either fighter, so resetting the pet costs as much
    // as resetting the character. At 100 gold a level, a level 30 player would pay 3000.
    const int level = services.accounts.find(request.player)->level;
    if (!ledger.pay_gold(request.player, services.content.progression.reset_gold_per_level * level))
        return refuse(context, no_gold);
    // Clears the spent points alone; fruit raises and bonus steps stay in the copy and are written
    // back. `points_left` then gives the full allowance of the level again.
    progress.points = {};
    services.progress.set_fighter(request.player, fighter, progress);
    views[request.player] = fighter;
    ledger.reply(Reply("chongzhi"));
    ledger.reply(sheet(services, request.player, fighter));
    ledger.commit();
}

// --- profession --------------------------------------------------------------------------------

Reply profession_reply(int profession) { return Reply("genggai_zhiye").field(profession); }

void genggai_zhiye(Context& context, const Request& request) {
    // Professions share the numbering of the hero elements, so the element count sets the upper
    // limit.
    const auto profession = fields::whole(request.fields[0], 0, content::HeroRules::element_count - 1);
    if (!profession) return refuse(context, bad_request);
    Ledger ledger(context);
    Services& services = ledger.services();
    // A negative profession means none has been chosen. The requested one is at least 0, so a
    // first choice can never be refused as the same profession.
    const int current = services.progress.progress(request.player).profession;
    if (current == *profession) return refuse(context, same_profession);
    const auto& rules = services.content.heroes;
    // Being first is not enough: the content rule must also allow a free first choice, otherwise
    // the first one costs the same as a later change.
    const bool free = current < 0 && rules.first_profession_free;
    // The order of the test matters: when the choice is free, `pay_gold` is not called at all.
    if (!free && !ledger.pay_gold(request.player, rules.profession_change_gold)) return refuse(context, no_gold);
    services.progress.set_profession(request.player, *profession);
    ledger.reply(profession_reply(*profession));
    ledger.announce({request.player, EventKind::feature_used, 1, *profession, "profession"});
    ledger.commit();
}

// --- bonus -------------------------------------------------------------------------------------

Reply bonus_reply(Services& services, PlayerId player, Fighter fighter) {
    // Reads the stored steps, so `send_tisheng` has to store the new count before it answers with
    // this.
    return Reply("get_add_sanwei").field(services.progress.fighter(player, fighter).bonus_steps);
}

void get_add_sanwei(Context& context, const Request& request) {
    const auto which = fields::whole(request.fields[0], 0, 1);
    if (!which) return refuse(context, bad_request);
    context.send(bonus_reply(context.services(), request.player, static_cast<Fighter>(*which)));
}

void send_tisheng(Context& context, const Request& request) {
    const auto which = fields::whole(request.fields[0], 0, 1);
    if (!which) return refuse(context, bad_request);
    const Fighter fighter = static_cast<Fighter>(*which);
    Ledger ledger(context);
    Services& services = ledger.services();
    const auto& rules = services.content.heroes;
    FighterProgress progress = services.progress.fighter(request.player, fighter);
    // Checked before payment, so a fighter already at the limit loses no gold.
    if (progress.bonus_steps >= rules.bonus_max_steps) return refuse(context, bonus_full);
    // Each step costs more than the last: the price is the base times the number of the step being
    // bought. Going from 0 to 1 costs one base price, from 3 to 4 costs four. The count goes up
    // only after the payment succeeds.
    if (!ledger.pay_gold(request.player, rules.bonus_gold_per_step * (progress.bonus_steps + 1)))
        return refuse(context, no_gold);
    ++progress.bonus_steps;
    services.progress.set_fighter(request.player, fighter, progress);
    ledger.reply(bonus_reply(services, request.player, fighter));
    ledger.reply(notice(bonus_raised));
    ledger.commit();
}

// --- sign-in -----------------------------------------------------------------------------------

void on_sign_in(Context& context, PlayerId player) {
    Services& services = context.services();
    context.send(pushes::experience_bar(services, player));
    const int profession = services.progress.progress(player).profession;
    // A player who has not chosen a profession holds a negative value and gets no profession reply
    // at sign-in.
    if (profession >= 0) context.send(profession_reply(profession));
}

}  // namespace

void add_attribute_commands(CommandTable& commands, GameHooks& hooks) {
    // Each handler that needs the map holds its own shared pointer, which keeps it alive after
    // this function returns. The views exist in memory only and are emptied when the services
    // forget their state.
    auto views = std::make_shared<SheetViews>();
    hooks.services.on_forget.add([views] { views->clear(); });
    commands.add({"get_shuxing", 0, 0, Access::player, [views](Context& context, const Request& request) {
                      show_sheet(context, *views, request.player, Fighter::character);
                  }});
    commands.add({"get_chongwu", 1, 1, Access::player, [views](Context& context, const Request& request) {
                      show_sheet(context, *views, request.player, Fighter::pet);
                  }});
    commands.add({"qiehuan_shuxing", 1, 1, Access::player, [views](Context& context, const Request& request) {
                      // A player with no recorded view counts as having seen the character, so
                      // their first switch shows the pet. `show_sheet` records the new view, and
                      // further switches alternate.
                      const auto last = views->find(request.player);
                      const bool was_pet = last != views->end() && last->second == Fighter::pet;
                      show_sheet(context, *views, request.player, was_pet ? Fighter::character : Fighter::pet);
                  }});
    // One field: eat a fruit; two: spend points on the character.
    commands.add({"shiyong_guoshi", 1, 2, Access::player, [views](Context& context, const Request& request) {
                      // The registered bounds allow one or two fields, so whatever passes this
                      // test has the second field that `add_points` reads.
                      if (request.fields.size() == 1) return eat_fruit(context, request);
                      add_points(context, request, Fighter::character, *views);
                  }});
    commands.add({"chongwu_add", 2, 2, Access::player, [views](Context& context, const Request& request) {
                      add_points(context, request, Fighter::pet, *views);
                  }});
    commands.add({"chongzhgi", 1, 1, Access::player,
                  [views](Context& context, const Request& request) { chongzhgi(context, request, *views); }});
    commands.add({"genggai_zhiye", 1, 1, Access::player, genggai_zhiye});
    commands.add({"get_add_sanwei", 1, 1, Access::player, get_add_sanwei});
    commands.add({"send_tisheng", 1, 1, Access::player, send_tisheng});
    hooks.on_sign_in.add(on_sign_in);
}

}  // namespace pq::server
