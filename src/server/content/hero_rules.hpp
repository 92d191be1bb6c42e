#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "server/content/content_reader.hpp"

namespace pq::server::content {

/// What a hero in a formation adds to its fighter beyond the star bonus, per step of
/// the star bonus (see HeroRules::star_steps).
enum class SkillEffect {
    element_damage,    ///< damage of the profession's element, when the hero shares it
    attack,            ///< attack, percent
    magic,             ///< magic damage, percent
    speed,             ///< speed, percent
    health,            ///< health, percent
    lifesteal,         ///< health regained from damage dealt, percent
    damage_reduction,  ///< damage taken, less percent
    damage_bonus,      ///< damage dealt, more percent
    extra_experience,  ///< experience from battles, more percent
    all_stats,         ///< all five stats, percent
};

struct Skill {
    SkillEffect effect = SkillEffect::all_stats;
    int percent_per_step = 0;
};

/// Heroes, formations, star-up, conversion, professions and the bonus panel (heroes.json).
struct HeroRules {
    static constexpr int kind_count = 28;  ///< the client names 28 kinds
    static constexpr int element_count = 4;

    int roster_cap = 40;
    int max_stars = 10;  ///< a hero's grade runs 0 .. max_stars - 1 (1 to max_stars stars)
    std::array<Skill, kind_count> skills{};
    std::vector<std::int64_t> star_up_gold;  ///< by the grade being raised from
    int conversion_success_percent = 70;
    std::int64_t conversion_gold = 0;
    std::array<int, kind_count> conversion_weights{};  ///< chance weight of each kind a conversion lands on
    std::int64_t profession_change_gold = 0;
    bool first_profession_free = true;
    int matching_element_percent = 0;  ///< all five stats, for a formation hero of the profession's element
    int bonus_max_steps = 100;         ///< the bonus panel: each step is half a percent
    std::int64_t bonus_gold_per_step = 0;

    /// The star bonus of a grade: with s = grade + 1 stars, s × (s + 1) / 2 percent.
    static int star_steps(int grade) { return grade < 0 ? 0 : (grade + 1) * (grade + 2) / 2; }
    static int element_of(int kind) { return kind % element_count; }
};

HeroRules parse_hero_rules(const Entry& root);

}  // namespace pq::server::content
