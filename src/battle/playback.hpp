#pragma once

#include <string_view>
#include <vector>

#include "engine/clock.hpp"
#include "model/battle_records.hpp"

namespace pq::app {
class denglu;
}

namespace pq::battle {

/// Whether a piece of the second damage list is shown: not when empty or zero.
bool shows_spell(std::string_view piece);

/// The battle's playback, once per fixed tick: takes the waiting action into play, winds
/// up every action in play and lands each on the 20th tick of its play (counting the tick
/// it entered), with its numbers, effects, bars and fades. An action naming a unit the
/// current battlefield lacks is dropped when its turn comes, showing nothing.
///
/// Exactly one exists, on the game screen's clock.
class battle {
public:
    static constexpr int wind_up_ticks = 20;

    explicit battle(app::denglu& controller);

    /// The actions in play; finished entries ("end") stay and are reused, never removed.
    std::vector<model::ss_act_log> ss_act;

    /// One fixed tick.
    void FixedUpdate();

private:
    void take_into_play();
    void play(model::ss_act_log& action);
    bool valid(const model::ss_act_log& action) const;
    void land(const model::ss_act_log& action);

    app::denglu& controller_;
    engine::Clock::Subscription tick_;
};

}  // namespace pq::battle
