/*
 * Builds the hero rules from their content tree: skills by hero kind, star-up costs, conversion,
 * professions and the bonus panel. The content groups kinds under a shared skill, and parsing
 * turns that around into an array indexed by kind. Some checks span several values, such as every
 * kind having exactly one skill, so they run after or during the loops and not through the bounds
 * of a single number.
 */
#include "server/content/hero_rules.hpp"

#include <map>
#include <string>

namespace pq::server::content {

namespace {

// Translates the effect's name through a table built once, on the first call. An effect missing
// from the table cannot be used in the content, even if the enum has it.
SkillEffect parse_effect(const Entry& skill) {
    static const std::map<std::string, SkillEffect, std::less<>> effects = {
        {"element_damage", SkillEffect::element_damage},
        {"attack", SkillEffect::attack},
        {"magic", SkillEffect::magic},
        {"speed", SkillEffect::speed},
        {"health", SkillEffect::health},
        {"lifesteal", SkillEffect::lifesteal},
        {"damage_reduction", SkillEffect::damage_reduction},
        {"damage_bonus", SkillEffect::damage_bonus},
        {"extra_experience", SkillEffect::extra_experience},
        {"all_stats", SkillEffect::all_stats},
    };
    const Entry name = skill.child("effect");
    const auto found = effects.find(name.as_text());
    if (found == effects.end()) name.fail("is not an effect this server knows");
    return found->second;
}

}  // namespace

HeroRules parse_hero_rules(const Entry& root) {
    HeroRules rules;
    rules.roster_cap = static_cast<int>(root.integer("roster_cap", 1, 40));
    rules.max_stars = static_cast<int>(root.integer("max_stars", 1, 99));

    // Marks the kinds that already have a skill, to catch both repeats and gaps.
    std::array<bool, HeroRules::kind_count> given{};
    // No more skills than kinds can be needed, since each skill names at least one kind and no
    // kind may appear twice.
    for (const Entry& skill : root.list("skills", 1, HeroRules::kind_count)) {
        const Skill parsed{parse_effect(skill), static_cast<int>(skill.integer("percent_per_step", 0, 1000))};
        for (const Entry& kind : skill.list("kinds", 1, HeroRules::kind_count)) {
            const auto k = static_cast<std::size_t>(kind.as_integer(0, HeroRules::kind_count - 1));
            // Also catches a kind listed twice under the same skill.
            if (given[k]) kind.fail("names a kind that already has a skill");
            given[k] = true;
            rules.skills[k] = parsed;
        }
        skill.done();
    }
    // Without this, a forgotten kind would silently keep the default skill of 0 percent. The
    // lowest missing kind is the one named.
    for (std::size_t k = 0; k < given.size(); ++k)
        if (!given[k]) root.child("skills").fail("gives kind " + std::to_string(k) + " no skill");

    // One cost for each raise, so max_stars must be read first. With 10 stars there are 9 costs,
    // for grades 0 to 8; grade 9 is the top and has none. A maximum of 1 star asks for an empty
    // list.
    const auto gold = root.integers("star_up_gold", static_cast<std::size_t>(rules.max_stars - 1), 0, huge);
    rules.star_up_gold.assign(gold.begin(), gold.end());

    const Entry conversion = root.child("conversion");
    rules.conversion_success_percent = static_cast<int>(conversion.integer("success_percent", 0, 100));
    rules.conversion_gold = conversion.integer("gold", 0, huge);
    const auto weights = conversion.integers("kind_weights", HeroRules::kind_count, 0, 1'000'000);
    int landing_kinds = 0;
    for (std::size_t k = 0; k < weights.size(); ++k) {
        rules.conversion_weights[k] = static_cast<int>(weights[k]);
        // Counts kinds, not the total weight: a single kind weighted 100 would leave a hero of
        // that kind nowhere to go.
        if (weights[k] > 0) ++landing_kinds;
    }
    // A conversion never lands on the kind it starts from, so two kinds must be reachable.
    if (landing_kinds < 2) conversion.child("kind_weights").fail("must let at least two kinds be reached");
    conversion.done();

    const Entry profession = root.child("profession");
    rules.profession_change_gold = profession.integer("change_gold", 0, huge);
    rules.first_profession_free = profession.truth("first_choice_free");
    rules.matching_element_percent = static_cast<int>(profession.integer("matching_element_percent", 0, 1000));
    profession.done();

    const Entry bonus = root.child("bonus");
    rules.bonus_max_steps = static_cast<int>(bonus.integer("max_steps", 0, 10000));
    rules.bonus_gold_per_step = bonus.integer("gold_per_step", 0, huge);
    bonus.done();
    root.done();
    return rules;
}

}  // namespace pq::server::content
