#pragma once

#include <array>
#include <string_view>

#include "battle/figure_sets.hpp"
#include "engine/color.hpp"
#include "net/parts.hpp"

namespace pq::app {
class denglu;
}

namespace pq::battle {

class BattleLog;

/// Sets up each battle from its `ss_a` line and queues its actions from the `bat_s` lines;
/// the playback (`battle`) takes them into play.
///
/// Slots: the player's side takes slots 0 and 1, the opponents (side code -1) slots 2 to 7
/// in order, and the one special fighter (side code -2) slot 8. A unit beyond the eighth,
/// one with fewer than five sub-fields, or one whose side has no slot left ends the
/// setup there; the units placed before it stay.
class Battlefield {
public:
    static constexpr std::size_t most_units = 8;
    static constexpr std::size_t unit_fields = 5;
    static constexpr std::string_view opponent_side = "-1";
    static constexpr std::string_view special_side = "-2";

    /// Name colours by index: black, green, red.
    static constexpr std::array<engine::Color, 3> name_colours{
        engine::Color{0, 0, 0, 1}, engine::Color{0.2509804f, 0.99215686f, 0, 1}, engine::Color{1, 0, 0, 1}};
    /// The plate behind each name colour: light behind black, dark behind bright green and
    /// red, which no single plate makes readable together.
    static constexpr std::array<engine::Color, 3> plate_colours{
        engine::Color{0.85f, 0.87f, 0.91f, 1}, engine::Color{0.05f, 0.06f, 0.09f, 1},
        engine::Color{0.05f, 0.06f, 0.09f, 1}};

    Battlefield(app::denglu& controller, BattleLog& log, FigureSets figures = FigureSets::standard());

    /// 0 until the first battlefield is set up; actions that come before it are ignored.
    int dengluss = 0;
    FigureSets figures;

    /// Parts 1..n: one unit each, "side[name[colour[health[figure".
    void ss_a(const net::Parts& parts);
    /// Part 1 the actor, 2 the targets, 3 the action's data.
    void bat_s(const net::Parts& parts);

private:
    /// Places one unit; false when the setup ends at it.
    bool place(std::string_view part, std::array<int, 3>& placed);

    app::denglu& controller_;
    BattleLog& log_;
};

}  // namespace pq::battle
