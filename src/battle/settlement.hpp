#pragma once

#include <string_view>

#include "net/parts.hpp"

namespace pq::app {
class denglu;
}

namespace pq::battle {

class BattleLog;

/// The end of a battle: a line in the activity log, and on a win with experience the
/// experience label of the attribute sheet.
class Settlement {
public:
    static constexpr std::size_t experience_label = 13;  ///< inside the attribute sheet

    Settlement(app::denglu& controller, BattleLog& log);

    /// Lost; nothing is read.
    void bat_js_sb(const net::Parts& parts);
    /// Won: part 1 the experience gained, 2 the experience to show, 3 the other rewards.
    void bat_js_sl(const net::Parts& parts);
    /// Won: part 1 the rewards.
    void bat_js_sl2(const net::Parts& parts);

private:
    std::string name() const;

    app::denglu& controller_;
    BattleLog& log_;
};

}  // namespace pq::battle
