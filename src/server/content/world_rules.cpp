/*
 * Reads the world settings into WorldRules: hunting areas, climb modes, bonuses, expedition,
 * rebirth, the world boss, time away and caves. Small helpers handle shapes that recur, such as
 * item lists, names and climbs, while the main function walks the sections and checks rules that
 * span several values. Three lookups then work on the result: a climb opponent's name by floor,
 * the level at which an area opens, and the area that suits a level. They rely on the list lengths
 * asked for during parsing.
 */
#include "server/content/world_rules.hpp"

#include <algorithm>

namespace pq::server::content {

namespace {

// With `weighted` false the weight key is not read, and items keep the default weight. An empty
// list is accepted here; a caller that needs items has to check for itself.
std::vector<ItemReward> parse_items(const Entry& parent, const char* key, int item_kinds, bool weighted) {
    std::vector<ItemReward> items;
    for (const Entry& entry : parent.list(key, 0, 32)) {
        ItemReward item;
        item.kind = static_cast<int>(entry.integer("kind", 0, item_kinds - 1));
        item.count = entry.integer("count", 1, 1'000'000);
        if (weighted) item.weight = static_cast<int>(entry.integer("weight", 1, 1'000'000));
        entry.done();
        items.push_back(item);
    }
    return items;
}

// Asks for at least one name, which ClimbRules::name_at and the boss's front() call depend on.
std::vector<std::string> parse_names(const Entry& parent, const char* key) {
    std::vector<std::string> names;
    for (const Entry& name : parent.list(key, 1, 64)) {
        names.push_back(name.as_text());
        // The empty check and the character check both look at the name just added, and one bad
        // name fails the parse.
        if (names.back().empty() || names.back().find_first_of("|;[]^") != std::string::npos)
            name.fail("must be a text without | ; [ ] ^");
    }
    return names;
}

HuntingArea parse_area(const Entry& entry, int max_level) {
    HuntingArea area;
    area.name = entry.text("name");
    area.min_level = static_cast<int>(entry.integer("min_level", 1, max_level));
    // Starting the range at min_level keeps the area's levels in order; a one-level area is
    // allowed.
    area.max_level = static_cast<int>(entry.integer("max_level", area.min_level, max_level));
    area.monsters = parse_names(entry, "monsters");
    // The monster count is both bounds, so figures[i] goes with monsters[i]. The monsters must
    // therefore be read first.
    for (const Entry& figure : entry.list("figures", area.monsters.size(), area.monsters.size()))
        area.figures.push_back(static_cast<int>(figure.as_integer(0, 9999)));
    entry.done();
    return area;
}

// All climb modes share this layout, so a rule changed here changes for each of them. Level and
// gold are growths whose increase is keyed "per_floor".
ClimbRules parse_climb(const Entry& entry, int item_kinds, int max_level) {
    ClimbRules c;
    c.unlock_level = static_cast<int>(entry.integer("unlock_level", 1, max_level));
    c.daily_attempts = static_cast<int>(entry.integer("daily_attempts", 1, 10'000));
    c.level = read_growth(entry.child("level"), "per_floor");
    c.opponents = static_cast<int>(entry.integer("opponents", 1, 6));
    c.stat_percent = static_cast<int>(entry.integer("stat_percent", 1, 100'000));
    c.names = parse_names(entry, "names");
    c.figure = static_cast<int>(entry.integer("figure", 0, 9999));
    c.gold = read_growth(entry.child("gold"), "per_floor");
    c.items = parse_items(entry, "items", item_kinds, false);
    entry.done();
    return c;
}

// Differs from parse_stat in taking a key already read as text, so a failure is reported on the
// entry that holds it. As there, fail() must not return.
Stat stat_named(const Entry& entry, const std::string& key) {
    for (const Stat stat : all_stats)
        if (stat_key(stat) == key) return stat;
    entry.fail("names no stat: \"" + key + "\"");
}

}  // namespace

// Floors count from 1, and floors past the list reuse the last name. With three names, floor 1
// gives index 0, floor 3 gives 2 and floor 50 also gives 2; floor 0 or below gives 0. The list
// must not be empty, or size() - 1 would wrap round.
const std::string& ClimbRules::name_at(int floor) const {
    const auto index = static_cast<std::size_t>(std::max(0, floor - 1));
    return names[std::min(index, names.size() - 1)];
}

// The slack lets a player in early, but not below level 1: with slack 5, a minimum of 30 gives 25
// and a minimum of 3 gives 1. `area` must be a valid index, as it is not checked.
int WorldRules::entry_level(int area) const {
    return std::max(1, areas[static_cast<std::size_t>(area)].min_level - travel_level_slack);
}

// Picks the last area in list order whose minimum is reached. With minimums 1, 10 and 20, level 15
// gives index 1. Area 0 is the answer when none fits, and an area's maximum level plays no part.
int WorldRules::fitting_area(int level) const {
    int best = 0;
    for (std::size_t k = 0; k < areas.size(); ++k)
        if (areas[k].min_level <= level) best = static_cast<int>(k);
    return best;
}

// Sections are read one after another, and each child entry is closed once its values are taken.
// `item_kinds` bounds the rewards' item kinds and `max_level` the level settings, so both must be
// known beforehand.
WorldRules parse_world_rules(const Entry& root, int item_kinds, int max_level) {
    WorldRules w;
    // The client's map names thirty areas by index; more would show nothing.
    for (const Entry& area : root.list("areas", 6, 30)) w.areas.push_back(parse_area(area, max_level));
    w.travel_level_slack = static_cast<int>(root.integer("travel_level_slack", 0, max_level));

    const Entry hunting = root.child("hunting");
    const Entry opponents = hunting.child("opponents");
    w.opponents_min = static_cast<int>(opponents.integer("min", 1, 6));
    // Reading the maximum from opponents_min upwards keeps the range valid; 3 and 3 would mean a
    // fixed number of opponents.
    w.opponents_max = static_cast<int>(opponents.integer("max", w.opponents_min, 6));
    opponents.done();
    w.elite_chance_percent = static_cast<int>(hunting.integer("elite_chance_percent", 0, 100));
    w.item_chance_percent = static_cast<int>(hunting.integer("item_chance_percent", 0, 100));
    w.items = parse_items(hunting, "items", item_kinds, true);
    // An empty list is fine while the chance is 0, but any higher chance would call for a draw
    // with nothing to draw from.
    if (w.items.empty() && w.item_chance_percent > 0) hunting.fail("gives items by chance but names none");
    w.piece_chance_percent = static_cast<int>(hunting.integer("piece_chance_percent", 0, 100));
    for (const std::int64_t weight : hunting.integers("piece_quality_weights", 5, 0, 1'000'000))
        w.piece_quality_weights.push_back(static_cast<int>(weight));
    hunting.done();

    const Entry modes = root.child("modes");
    // The position of a key decides the index in `climbs`, so reordering this list would hand one
    // mode's rules to another.
    const char* keys[climb_count] = {"lingzhu", "yuanzheng", "mijing", "tiankong", "zengfu", "baoxiang"};
    for (std::size_t i = 0; i < climb_count; ++i) w.climbs[i] = parse_climb(modes.child(keys[i]), item_kinds, max_level);
    modes.done();

    const Entry bonuses = root.child("bonuses");
    w.sky_city_experience_half_percent_per_floor =
        static_cast<int>(bonuses.integer("sky_city_experience_half_percent_per_floor", 0, 1000));
    w.boost_gold_percent_per_level = static_cast<int>(bonuses.integer("boost_gold_percent_per_level", 0, 1000));
    w.secret_realm_half_percent_per_floor =
        static_cast<int>(bonuses.integer("secret_realm_half_percent_per_floor", 0, 1000));
    bonuses.done();

    const Entry expedition = root.child("expedition");
    w.expedition_refreshes_per_day = static_cast<int>(expedition.integer("refreshes_per_day", 0, 1000));
    for (const Entry& effect : expedition.list("effects", 3, 64)) {
        ExpeditionEffect e;
        e.text = effect.text("text");
        // The stat is given as text and resolved at once, so the stored effect holds an enum value
        // and a misspelt name fails while loading.
        e.stat = stat_named(effect, effect.text("stat"));
        e.percent = static_cast<int>(effect.integer("percent", 1, 1000));
        effect.done();
        w.expedition_effects.push_back(std::move(e));
    }
    expedition.done();

    const Entry rebirth = root.child("rebirth");
    // The range starts at 2, so a rebirth can't be set for a character still at level 1.
    w.rebirth_level = static_cast<int>(rebirth.integer("level", 2, max_level));
    w.rebirth_percent = static_cast<int>(rebirth.integer("percent_per_rebirth", 0, 1000));
    rebirth.done();

    const Entry boss = root.child("world_boss");
    w.boss.unlock_level = static_cast<int>(boss.integer("unlock_level", 1, max_level));
    // The boss has a single name: the list goes through the same character checks as other names,
    // and its first element is kept.
    w.boss.name = parse_names(boss, "names").front();
    w.boss.figure = static_cast<int>(boss.integer("figure", 0, 9999));
    // The stat's key selects the child entry and its enum value the array index, so the order of
    // stats in the content doesn't matter.
    for (const Stat stat : all_stats)
        w.boss.stats[static_cast<std::size_t>(stat)] = read_growth(boss.child(stat_key(stat)), "per_level");
    w.boss.rounds = static_cast<int>(boss.integer("rounds", 1, 100));
    w.boss.respawn_seconds = static_cast<int>(boss.integer("respawn_seconds", 0, 7 * 24 * 3600));
    w.boss.challenge_cooldown_seconds = static_cast<int>(boss.integer("challenge_cooldown_seconds", 0, 24 * 3600));
    w.boss.gold_per_thousand_damage = boss.integer("gold_per_thousand_damage", 0, huge);
    w.boss.defeat_items = parse_items(boss, "defeat_items", item_kinds, false);
    boss.done();

    const Entry away = root.child("away");
    w.away.min_minutes = static_cast<int>(away.integer("min_minutes", 1, 24 * 60));
    w.away.max_hours = static_cast<int>(away.integer("max_hours", 1, 24 * 7));
    w.away.battles_per_hour = static_cast<int>(away.integer("battles_per_hour", 0, 3600));
    w.away.percent = static_cast<int>(away.integer("percent", 0, 100));
    w.away.max_pieces = static_cast<int>(away.integer("max_pieces", 0, 40));
    w.away.max_item_stacks = static_cast<int>(away.integer("max_item_stacks", 0, 1000));
    w.away.sample_minutes = static_cast<int>(away.integer("sample_minutes", 1, 24 * 60));
    away.done();

    const Entry caves = root.child("caves");
    w.caves.tiers = static_cast<int>(caves.integer("tiers", 20, 20));  // the client shows twenty tier buttons
    w.caves.rooms_per_tier = static_cast<int>(caves.integer("rooms_per_tier", 1, 20));
    w.caves.seats = static_cast<int>(caves.integer("seats", 1, 6));
    // Dividing by the twenty tiers keeps the unlock levels reachable: with max_level 200 the step
    // is at most 10, and 20 × 10 = 200. The integer division rounds down, so twenty steps can't
    // pass the maximum.
    w.caves.unlock_level_per_tier = static_cast<int>(caves.integer("unlock_level_per_tier", 0, max_level / 20));
    w.caves.monster_level_per_tier = static_cast<int>(caves.integer("monster_level_per_tier", 1, max_level));
    const Entry elites = caves.child("elites_per_room");
    w.caves.elites_min = static_cast<int>(elites.integer("min", 1, 5));
    // The room's elite count uses the same minimum-first reading, so elites_max is at least
    // elites_min.
    w.caves.elites_max = static_cast<int>(elites.integer("max", w.caves.elites_min, 5));
    elites.done();
    w.caves.reward_percent = static_cast<int>(caves.integer("reward_percent", 0, 100'000));
    w.caves.names = parse_names(caves, "names");
    // parse_names accepts 1 to 64 names, so the exact count is checked here. The order matters
    // too: the guard comes first, then the elite.
    if (w.caves.names.size() != 2) caves.fail("names must hold the guard and the elite");
    w.caves.figure = static_cast<int>(caves.integer("figure", 0, 9999));
    caves.done();
    root.done();
    return w;
}

}  // namespace pq::server::content
