// Cities: the cities of a level band, a city's detail, founding one, and what the owner
// does with it (setting and collecting the toll, rerolling the three bonuses, upgrading);
// any player may enter a city, paying its toll to the city.
//
// Cities belong to the server: every player sees the same ones. A player owns at most one
// (the database holds to that too); only the owner changes a city.
//
// Sections: replies · listing and detail · founding · the owner's actions · entering ·
// registration
#include <algorithm>
#include <array>
#include <string>

#include "server/features/city_notices.hpp"
#include "server/features/features.hpp"
#include "server/features/fields.hpp"
#include "server/features/player_level.hpp"
#include "server/game/ledger.hpp"
#include "server/text_rules.hpp"

namespace pq::server {

namespace {

using namespace city_notice;
using content::CityRules;

// Draws the three bonuses one by one from the range of the given level. Founding passes level 1
// and a reroll passes the city's present level.
std::array<int, 3> roll_bonuses(Services& services, int level) {
    const CityRules::Level& range = services.content.cities.level(level);
    std::array<int, 3> bonuses{};
    for (int& bonus : bonuses) bonus = static_cast<int>(services.random.between(range.bonus_min, range.bonus_max));
    return bonuses;
}

// --- replies -----------------------------------------------------------------------------------

/// get_cheng|id[name|...: the cities of one band.
Reply listing(Services& services, int region, int band) {
    // Also sent after a founding, so that the founder's list already shows the new city.
    Reply reply("get_cheng");
    for (const City& city : services.cities.in_band(region, band)) reply.field(std::to_string(city.id) + "[" + city.name);
    return reply;
}

/// The region and band of the request's first two fields, or nothing (refused).
std::optional<std::pair<int, int>> requested_band(Context& context, const Request& request) {
    const CityRules& rules = context.services().content.cities;
    const auto region = fields::whole(request.fields[0], 1, rules.regions);
    // Regions count from 1 but bands from 0, so with 4 bands per region the accepted values are 0
    // to 3.
    const auto band = fields::whole(request.fields[1], 0, rules.bands_per_region - 1);
    if (!region || !band) {
        refuse(context, bad_request);
        return std::nullopt;
    }
    return std::pair{*region, *band};
}

// Reads the city id from the first field. An empty result means that the refusal has already been
// sent, so callers just return; sending another would answer the request twice.
std::optional<City> requested_city(Context& context, const Request& request) {
    const auto id = fields::id(request.fields[0]);
    if (!id) {
        refuse(context, bad_request);
        return std::nullopt;
    }
    auto city = context.services().cities.find(*id);
    if (!city) refuse(context, no_such_city);
    return city;
}

/// The requested city when the requester owns it; refuses otherwise.
std::optional<City> owned_city(Context& context, const Request& request) {
    auto city = requested_city(context, request);
    // An empty city falls through to the return below, because requested_city has already refused
    // it.
    if (city && city->owner != request.player) {
        refuse(context, not_yours);
        return std::nullopt;
    }
    return city;
}

// --- listing and detail ------------------------------------------------------------------------

void get_cheng(Context& context, const Request& request) {
    const auto band = requested_band(context, request);
    if (!band) return;
    context.send(listing(context.services(), band->first, band->second));
}

// Open to any player. The reply's order is fixed: name with level, the three bonuses, the owner's
// name, the toll, then the waiting tolls.
void zhucheng_xq(Context& context, const Request& request) {
    const auto city = requested_city(context, request);
    if (!city) return;
    Services& services = context.services();
    const auto owner = services.accounts.find(city->owner);
    Reply reply("zhucheng_xq");
    reply.field(city->name + "  Lv." + std::to_string(city->level));
    for (const int bonus : city->bonuses) reply.field(bonus);
    // An owner whose account is not found is shown as a dash, so the field is still sent.
    reply.field(owner ? owner->display_name : std::string(hidden));
    reply.field(city->toll);
    // Only the owner sees how much toll is waiting. Others get a dash in the same position, which
    // keeps the number of fields equal for everyone.
    if (city->owner == request.player) {
        reply.field(city->pending);
    } else {
        reply.field(hidden);
    }
    context.send(reply);
}

// --- founding ----------------------------------------------------------------------------------

void chuangjian_zc(Context& context, const Request& request) {
    const auto band = requested_band(context, request);
    if (!band) return;
    const auto [region, band_index] = *band;
    Services& services = context.services();
    const CityRules& rules = services.content.cities;
    const std::string_view name = request.fields[2];
    if (const auto why = refusal(TextKind::display_name, name, services.settings.max_display_name_chars))
        return refuse(context, *why);
    // The level needed depends on the region and band together, so the same band number can ask
    // for a different level in another region.
    const int needed = CityRules::band_low_level(region, band_index);
    if (player_level(services, request.player) < needed) return refuse(context, level_too_low(needed));

    // The checks that depend on stored cities and gold come after the ledger opens, and commit is
    // the last step. Each refusal returns before it, so a failed founding commits nothing.
    Ledger ledger(context);
    if (services.cities.owned_by(request.player)) return refuse(context, already_own_one);
    if (services.cities.count_in_band(region, band_index) >= rules.cities_per_band) return refuse(context, band_full);
    // Payment is the last check. Placed earlier, it would take gold for a founding that the
    // ownership or band limit then refuses.
    if (!ledger.pay_gold(request.player, rules.found_gold)) return refuse(context, no_gold);

    City city;
    city.owner = request.player;
    city.region = region;
    city.band = band_index;
    city.name = std::string(name);
    city.level = 1;
    city.bonuses = roll_bonuses(services, 1);
    // The store hands out the id, and the city must be added before the listing below is built or
    // it would be missing from it.
    city.id = services.cities.add(city);
    ledger.reply(Reply("chuangjian_zc"));
    ledger.reply(listing(services, region, band_index));
    ledger.announce({request.player, EventKind::feature_used, 1, region, "city_found"});
    ledger.commit();
}

// --- the owner's actions -----------------------------------------------------------------------

void shezhi_guolufei(Context& context, const Request& request) {
    // Ownership is settled before the toll is parsed, so a player who isn't the owner gets that
    // refusal even when the toll is malformed too.
    const auto city = owned_city(context, request);
    if (!city) return;
    Services& services = context.services();
    const std::int64_t max = services.content.cities.max_toll;
    // Both ends are allowed: 0 makes entry free and max itself is accepted. The cast to int
    // requires that max_toll fits in an int.
    const auto toll = fields::whole(request.fields[1], 0, static_cast<int>(max));
    if (!toll) return refuse(context, bad_toll(max));
    // No gold moves here, so a plain transaction is enough and the reply is sent directly once it
    // has committed.
    Transaction transaction(services.db);
    services.cities.set_toll(city->id, *toll);
    transaction.commit();
    context.send(Reply("shezhi_guolufei").field(*toll));
}

void lingqu_guolufei(Context& context, const Request& request) {
    const auto city = owned_city(context, request);
    if (!city) return;
    Ledger ledger(context);
    // The waiting toll is taken and granted under one ledger with a single commit. Committing the
    // two separately could lose the toll or pay it out twice if the server stopped in between.
    const std::int64_t collected = ledger.services().cities.take_pending(city->id);
    // Returns without a commit, and no gold is granted.
    if (collected <= 0) return refuse(context, nothing_to_collect);
    ledger.grant_gold(request.player, collected);
    ledger.reply(Reply("lingqu_guolufei"));
    ledger.commit();
}

void jiacheng_xilian(Context& context, const Request& request) {
    const auto city = owned_city(context, request);
    if (!city) return;
    Ledger ledger(context);
    Services& services = ledger.services();
    // The price grows with the city's level: at 100 gold per level, a level 3 city pays 300 for
    // each reroll.
    if (!ledger.pay_gold(request.player, services.content.cities.reroll_gold_per_level * city->level))
        return refuse(context, no_gold);
    // All three bonuses are replaced together, and a new roll may be lower than the one it
    // replaces. The reply carries the same values that are stored.
    const auto bonuses = roll_bonuses(services, city->level);
    services.cities.set_bonuses(city->id, bonuses);
    ledger.reply(Reply("jiacheng_xilian").field(bonuses[0]).field(bonuses[1]).field(bonuses[2]));
    ledger.commit();
}

void cheng_shengji(Context& context, const Request& request) {
    const auto city = owned_city(context, request);
    if (!city) return;
    Ledger ledger(context);
    Services& services = ledger.services();
    const CityRules& rules = services.content.cities;
    // Must come before the level is raised, since the code below looks up the rules of the next
    // level, which the top level doesn't have.
    if (city->level >= rules.top_level()) return refuse(context, top_level);
    // The price stands with the level being left: going from 2 to 3 costs the upgrade_gold of
    // level 2.
    if (!ledger.pay_gold(request.player, rules.level(city->level).upgrade_gold)) return refuse(context, no_gold);
    const int level = city->level + 1;
    services.cities.set_level(city->id, level);
    // The bonuses keep their rolls but never fall below the new level's least.
    std::array<int, 3> bonuses = city->bonuses;
    // With a new minimum of 6, bonuses of 4, 9 and 12 become 6, 9 and 12. A higher level therefore
    // never lowers a bonus.
    for (int& bonus : bonuses) bonus = std::max(bonus, rules.level(level).bonus_min);
    services.cities.set_bonuses(city->id, bonuses);
    ledger.reply(Reply("cheng_shengji"));
    ledger.commit();
}

// --- entering ----------------------------------------------------------------------------------

void jinru_cheng(Context& context, const Request& request) {
    const auto city = requested_city(context, request);
    if (!city) return;
    Ledger ledger(context);
    Services& services = ledger.services();
    // Keeps a visitor from paying again for the city they are already in. Going to another city
    // and coming back costs the toll again.
    if (services.cities.visiting(request.player) == city->id) return refuse(context, already_inside);
    // The owner walks in free; a visitor's toll waits in the city for the owner.
    std::int64_t toll = city->owner == request.player ? 0 : city->toll;
    // When the toll would take the waiting sum over its limit, the visitor enters free. With a
    // limit of 1000 and a toll of 50, a city holding 950 still charges and reaches 1000 exactly,
    // while one holding 951 charges nothing. Subtracting from the limit avoids an overflow that
    // adding to pending could cause.
    if (city->pending > CityRules::max_pending - toll) toll = 0;
    // Paid before the visit is stored, so a visitor who can't afford the toll stays where they
    // were.
    if (!ledger.pay_gold(request.player, toll)) return refuse(context, no_gold_for_toll);
    if (toll > 0) services.cities.add_pending(city->id, toll);
    services.cities.visit(request.player, city->id);
    ledger.reply(Reply("jinru_cheng"));
    // Reports the toll charged, which may be 0 although the city has set one; the event below
    // carries the same amount.
    ledger.reply(notice(entered(city->name, toll)));
    ledger.announce({request.player, EventKind::feature_used, toll, city->region, "city_enter"});
    ledger.commit();
}

}  // namespace

// Cities react to no game hooks, so that parameter stays unnamed.
void add_city_commands(CommandTable& commands, GameHooks&) {
    // The listing's third field is always empty.
    commands.add({"get_cheng", 3, 3, Access::player, get_cheng});
    // The handlers index the request's fields without checking how many there are, so the counts
    // given here must cover the highest index each one reads.
    commands.add({"zhucheng_xq", 1, 1, Access::player, zhucheng_xq});
    commands.add({"chuangjian_zc", 3, 3, Access::player, chuangjian_zc, true});
    commands.add({"shezhi_guolufei", 2, 2, Access::player, shezhi_guolufei});
    commands.add({"jinru_cheng", 1, 1, Access::player, jinru_cheng});
    commands.add({"lingqu_guolufei", 1, 1, Access::player, lingqu_guolufei});
    commands.add({"jiacheng_xilian", 1, 1, Access::player, jiacheng_xilian});
    commands.add({"cheng_shengji", 1, 1, Access::player, cheng_shengji});
}

}  // namespace pq::server
