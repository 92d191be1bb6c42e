/*
 * Builds the tables of animation set names and looks a name up by number, falling back to the
 * first entry.
 */
#include "battle/figure_sets.hpp"

#include "model/table_entry.hpp"

namespace pq::battle {

namespace {

// Numbers run from 0 to count - 1: "texiao" with 3 gives texiao0, texiao1 and texiao2.
std::vector<std::string> numbered(const std::string& stem, int count) {
    std::vector<std::string> sets;
    for (int n = 0; n < count; ++n) sets.push_back(stem + std::to_string(n));
    return sets;
}

// As many as the figure generator draws (assets/images/generated.json).
constexpr int monster_figures = 100;
constexpr int hero_figures = 28;
constexpr int effect_layers = 3;

}  // namespace

FigureSets FigureSets::standard() {
    return {numbered("figure_monster", monster_figures), numbered("figure_hero", hero_figures),
            numbered("texiao", effect_layers)};
}

const std::string& FigureSets::pick(const std::vector<std::string>& table, long long index) {
    // Static, so the reference returned for an empty table stays valid after the call.
    static const std::string none;
    if (table.empty()) return none;
    const std::string* set = model::table_entry(table, index);
    return set != nullptr ? *set : table.front();
}

}  // namespace pq::battle
