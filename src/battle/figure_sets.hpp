#pragma once

#include <string>
#include <vector>

namespace pq::battle {

/// The animation sets fighters are drawn with, by table and number, as the scene supplies
/// them: `AnimatorOverr` the opponents' figures, `AnimatorOverr_juese` the player's, and
/// `AnimatorOverr_texiao` the effect layers. A number outside its table takes the
/// table's first set, so a fighter the client has no figure for still stands there.
struct FigureSets {
    std::vector<std::string> AnimatorOverr;
    std::vector<std::string> AnimatorOverr_juese;
    std::vector<std::string> AnimatorOverr_texiao;

    /// The sets the front end draws from its generated figures.
    static FigureSets standard();

    static const std::string& pick(const std::vector<std::string>& table, long long index);
};

}  // namespace pq::battle
