#pragma once

#include <string>
#include <vector>

#include "app/feature_fixture.hpp"
#include "battle/feature.hpp"
#include "battle/fighter_slot.hpp"

namespace pq::battle::test_support {

/// A whole client fed battle lines, with the ticks stepped one by one. After `receive`,
/// a `bat_s` line has been handled and its action waits; the next tick takes it into play.
class BattleTest : public app::test_support::FeatureTest {
protected:
    /// Two of ours ("甲" green at full health, "乙" black at half) against three opponents
    /// ("狼" red, "蛛", "妖"): units 0 to 4, slots 0, 1, 2, 3, 4.
    static constexpr std::string_view five_units =
        "ss_a|1[甲[1[1.0[0|1[乙[0[0.5[3|-1[狼[2[1.0[12|-1[蛛[0[1.0[x7|-1[妖[0[1.0[";

    static constexpr int wind_up_ticks() { return pq::battle::battle::wind_up_ticks; }
    void ticks(int n) { client.client().step_fixed(n); }
    void frames(int n) { game.scene.clock().step_frame(n); }

    FighterSlot unit(std::size_t k) { return FighterSlot(*game.globe.list_battle.at(k)); }
    FighterSlot slot(std::size_t k) { return FighterSlot(*game.list_button_battle.at(k)); }

    /// The damage numbers up on unit k's slot, as "text@colour index", oldest entry first.
    std::vector<std::string> numbers(std::size_t k);
    /// How many units' figures play their attack, and which effects play (as zt values).
    int figure_zt(std::size_t k) { return unit(k).figure().zt; }
    int effect_zt(std::size_t k) { return unit(k).effect().zt; }

    Feature& battle = client.screen().battle;
};

}  // namespace pq::battle::test_support
