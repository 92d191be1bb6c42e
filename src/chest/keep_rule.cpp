/*
 * Decides whether a treasure deserves keeping by comparing the rank of each effect with the saved
 * threshold of that effect's category.
 */
#include "chest/keep_rule.hpp"

#include "model/globe.hpp"

namespace pq::chest {

Thresholds thresholds_of(const model::globe& globe) {
    // This order must match the effect categories, because worth_keeping uses the category's
    // number as the index.
    return {globe.sz_atk, globe.sz_sudu, globe.sz_hp, globe.sz_mat,
            globe.sz_def, globe.sz_mianshang, globe.sz_fabao, globe.sz_fanji};
}

bool worth_keeping(const model::TreasureItem& item, const Thresholds& thresholds) {
    for (const std::optional<int>& effect : item.effects) {
        if (!effect) continue;
        const std::optional<model::EffectRank> rank = model::effect_rank(*effect);
        if (rank && rank->step >= thresholds[static_cast<std::size_t>(rank->category)]) return true;
    }
    return false;
}

}  // namespace pq::chest
