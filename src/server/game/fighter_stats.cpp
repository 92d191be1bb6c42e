/*
 * Turns gathered inputs into a fighter's final stats without reading any store. compute_fighter
 * starts from level growth, then adds attributes, worn pieces, skin and relics, applies the
 * lasting percent and lets the formation's hero multiply the result. Each step changes the same
 * FighterStats in place and rounds down as it goes, so the order of the steps is part of the
 * outcome: moving one changes the numbers of each fighter it touches.
 */
#include "server/game/fighter_stats.hpp"

#include <algorithm>

#include "server/game/piece_roll.hpp"

namespace pq::server {

namespace {

using content::HeroRules;
using content::SkillEffect;

// Whole-number arithmetic drops the fraction: 199 raised by 10 percent is 21890 / 100 = 218.
// Multiplying before dividing keeps the loss below one point.
void raise_percent(std::int64_t& value, std::int64_t percent) { value = value * (100 + percent) / 100; }

// Turns each attribute into stats, critical chance and critical damage through its own gains. Runs
// on growth alone, before gear, skin and relics are added.
void add_attributes(const Content& content, const FighterInputs& in, FighterStats& out) {
    const auto& progression = content.progression;
    const std::int64_t bonus_half_percents = in.progress.bonus_steps;
    for (std::size_t a = 0; a < attribute_count; ++a) {
        const std::int64_t raw =
            in.progress.points[a] + in.progress.fruit_raises[a] * content.items.fruit_attribute_per_raise;
        // The bonus panel's step is half a percent of the attribute.
        const std::int64_t value = raw * (200 + bonus_half_percents) / 200;
        // The raised value is what is shown and what the gains multiply. With 150 raw points and 5
        // bonus steps it is 150 * 205 / 200 = 153.
        out.attributes[a] = value;
        const content::AttributeGain& gain = progression.attribute_gains[a];
        for (const Stat stat : all_stats) out.stats[stat] += value * gain.stats[stat];
        out.crit_per_mille += value * gain.crit_per_mille;
        out.crit_damage_per_mille += value * gain.crit_damage_per_mille;
    }
    // The bonus steps raise speed directly as well, on top of what the attributes gave. Only
    // growth and attributes are in it at this point, so speed from gear, skin and relics is not
    // raised by them.
    out.stats[Stat::speed] = out.stats[Stat::speed] * (200 + bonus_half_percents) / 200;
}

// Adds up the hero's percents per stat and applies each sum once, so they do not compound. With 10
// star steps, 5 percent for a matching element and an attack skill of 2 per step, attack rises by
// 10 + 5 + 20 = 35 percent and the other stats by 15.
void add_hero(const Content& content, const FighterInputs& in, FighterStats& out) {
    if (!in.hero) return;
    const Hero& hero = *in.hero;
    const int steps = HeroRules::star_steps(hero.grade);
    std::int64_t all_percent = steps;
    if (in.profession >= 0 && HeroRules::element_of(hero.kind) == in.profession)
        all_percent += content.heroes.matching_element_percent;
    // The kind indexes the skill table next. A hero of a kind outside it adds nothing, not even
    // its star percent.
    if (hero.kind < 0 || hero.kind >= HeroRules::kind_count) return;
    const content::Skill& skill = content.heroes.skills[static_cast<std::size_t>(hero.kind)];
    const int skill_percent = skill.percent_per_step * steps;
    std::array<std::int64_t, stat_count> percent{};
    percent.fill(all_percent);
    // Effects on the five stats join the percents applied below; the others go to fields of their
    // own and leave the stats alone.
    switch (skill.effect) {
        case SkillEffect::attack: percent[static_cast<std::size_t>(Stat::attack)] += skill_percent; break;
        case SkillEffect::magic: percent[static_cast<std::size_t>(Stat::magic)] += skill_percent; break;
        case SkillEffect::speed: percent[static_cast<std::size_t>(Stat::speed)] += skill_percent; break;
        case SkillEffect::health: percent[static_cast<std::size_t>(Stat::health)] += skill_percent; break;
        case SkillEffect::all_stats:
            for (auto& p : percent) p += skill_percent;
            break;
        case SkillEffect::element_damage:
            // The element skill counts only when the hero shares the fighter's element.
            if (HeroRules::element_of(hero.kind) == in.profession) out.element_damage_percent += skill_percent;
            break;
        case SkillEffect::lifesteal: out.lifesteal_percent += skill_percent; break;
        case SkillEffect::damage_reduction: out.damage_reduction_percent += skill_percent; break;
        case SkillEffect::damage_bonus: out.damage_bonus_percent += skill_percent; break;
        case SkillEffect::extra_experience: out.extra_experience_percent += skill_percent; break;
    }
    for (const Stat stat : all_stats) raise_percent(out.stats[stat], percent[static_cast<std::size_t>(stat)]);
}

/// Relics and the five elements: flat stats first, then every percent on the total.
void add_relics(const Content& content, const FighterInputs& in, FighterStats& out) {
    for (const Stat stat : all_stats) out.stats[stat] += in.relics.flat[stat];
    StatValues percent = in.relics.percent;
    const auto& elements = content.relics.elements;
    const auto points = element_points(in.worn);
    // Element points are added to the relic percents before anything is multiplied: 10 points at 2
    // percent each and a relic's 15 make one raise of 35 percent.
    for (std::size_t e = 0; e < points.size(); ++e)
        percent[elements.stats[e]] += std::int64_t{points[e]} * elements.percent_per_point[e];
    for (const Stat stat : all_stats) raise_percent(out.stats[stat], percent[stat]);
    // Held in half percents and rounded down, so 7 of them give 3 percent.
    out.damage_reduction_percent += in.relics.damage_reduction_half_percent / 2;
    out.magic_burst_percent += in.relics.magic_burst_percent;
    out.counter_percent += in.relics.counter_percent;
}

}  // namespace

FighterStats compute_fighter(const Content& content, const FighterInputs& in) {
    FighterStats out;
    const auto& growth = content.progression.growth[static_cast<std::size_t>(in.fighter)];
    for (const Stat stat : all_stats) {
        const auto& g = growth[static_cast<std::size_t>(stat)];
        // Growth counts the level itself, not the levels above the first: a base of 50 with 10 per
        // level gives 60 at level 1.
        out.stats[stat] = g.base + g.per_level * in.level;
    }
    out.crit_per_mille = content.progression.base_crit_per_mille;
    out.crit_damage_per_mille = content.progression.base_crit_damage_per_mille;
    out.element = in.profession;

    // Must come before the gear, because it also multiplies the speed gathered so far.
    add_attributes(content, in, out);

    for (const Piece& piece : in.worn) {
        const StatValues gear = effective_stats(content.equipment, piece);
        for (const Stat stat : all_stats) out.stats[stat] += gear[stat];
        // Percents of the same mutation family add up over the worn pieces. The check guards the
        // two table lookups below against values that name no mutation.
        if (piece.mutation > 0 && content::EquipmentRules::is_mutation(piece.mutation)) {
            const auto family = static_cast<std::size_t>(content::EquipmentRules::mutation_family(piece.mutation));
            const auto tier = static_cast<std::size_t>(content::EquipmentRules::mutation_tier(piece.mutation));
            out.mutation_percent[family] += content.equipment.mutation_tier_percent[tier];
        }
    }

    for (const Stat stat : all_stats) out.stats[stat] += in.skin[stat];
    add_relics(content, in, out);

    // Rebirths and the secret realm raise what level, points, gear and skin give.
    for (const Stat stat : all_stats) out.stats[stat] = out.stats[stat] * (200 + in.lasting_half_percent) / 200;

    // The formation's hero multiplies what the fighter has, gear and skin included.
    add_hero(content, in, out);
    // Only the critical chance has a cap; critical damage stays as the attributes left it.
    out.crit_per_mille = std::min(out.crit_per_mille, content.progression.crit_cap_per_mille);
    return out;
}

}  // namespace pq::server
