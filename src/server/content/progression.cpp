/*
 * Reads how fighters grow and computes the experience needed for each level. The curve is scale *
 * level ^ power + offset, and its parameters are stored before the parser calls experience_to_next
 * to test them. Helpers read the stat growth of each fighter and the gains of each attribute, and
 * finish the entries they are given.
 */
#include "server/content/progression.hpp"

#include <cmath>

namespace pq::server::content {

// With scale 10, power 2 and offset 50, level 5 needs 10 * 25 + 50 = 300. A result of 0 at the
// maximum level means there is no next level, not that it is free. Only the power part is rounded,
// to the nearest whole number.
std::int64_t Progression::experience_to_next(int level) const {
    if (level >= max_level || level < 1) return 0;
    return std::llround(experience_scale * std::pow(static_cast<double>(level), experience_power)) + experience_offset;
}

namespace {

std::array<Growth, stat_count> parse_growth(const Entry& fighter) {
    std::array<Growth, stat_count> growth{};
    for (const Stat stat : all_stats) {
        const Entry entry = fighter.child(stat_key(stat));
        growth[static_cast<std::size_t>(stat)] = {entry.integer("base", 0, huge), entry.integer("per_level", 0, huge)};
        entry.done();
    }
    fighter.done();
    return growth;
}

AttributeGain parse_gain(const Entry& gain) {
    AttributeGain result;
    // Keys are optional here, unlike in parse_growth: an attribute lists just what it raises.
    for (const Stat stat : all_stats)
        if (gain.has(stat_key(stat))) result.stats[stat] = gain.integer(stat_key(stat), 0, huge);
    if (gain.has("crit_per_mille")) result.crit_per_mille = gain.integer("crit_per_mille", 0, 1000);
    if (gain.has("crit_damage_per_mille")) result.crit_damage_per_mille = gain.integer("crit_damage_per_mille", 0, 10000);
    gain.done();
    return result;
}

}  // namespace

Progression parse_progression(const Entry& root) {
    Progression p;
    p.max_level = static_cast<int>(root.integer("max_level", 2, 10000));
    const Entry curve = root.child("experience_to_next");
    p.experience_scale = curve.number("scale", 0.001, 1e9);
    p.experience_power = curve.number("power", 0, 6);
    p.experience_offset = curve.integer("offset", 0, huge);
    curve.done();
    // The client reads levels and experience as 32-bit numbers.
    if (p.experience_to_next(p.max_level - 1) > 2'000'000'000) curve.fail("gives more than 2000000000 at the top level");
    p.points_per_level = static_cast<int>(root.integer("points_per_level", 0, 1000));
    const Entry fighters = root.child("fighters");
    // Index 0 is the character and 1 the pet.
    p.growth[0] = parse_growth(fighters.child("character"));
    p.growth[1] = parse_growth(fighters.child("pet"));
    fighters.done();
    const Entry crit = root.child("crit");
    p.base_crit_per_mille = crit.integer("base_per_mille", 0, 1000);
    p.crit_cap_per_mille = crit.integer("cap_per_mille", 0, 1000);
    p.base_crit_damage_per_mille = crit.integer("base_damage_per_mille", 1000, 100000);
    crit.done();
    const Entry gains = root.child("attribute_points");
    // The order strength, agility, intelligence fixes the indexes 0 to 2, so swapping lines would
    // swap what the attributes give.
    p.attribute_gains[0] = parse_gain(gains.child("strength"));
    p.attribute_gains[1] = parse_gain(gains.child("agility"));
    p.attribute_gains[2] = parse_gain(gains.child("intelligence"));
    gains.done();
    p.reset_gold_per_level = root.integer("reset_gold_per_level", 0, huge);
    root.done();
    return p;
}

}  // namespace pq::server::content
