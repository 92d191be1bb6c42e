#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "model/battle_records.hpp"

namespace pq::battle {

/// The last few battles told as lines a player can read ("A 攻击 B 造成 123 伤害, 暴击"),
/// so a lost battle can be understood. Fed by the battlefield as the stream arrives; the
/// battle-log panel shows it.
class BattleLog {
public:
    static constexpr std::size_t battles_kept = 3;
    static constexpr std::size_t lines_per_battle = 120;  ///< a longer battle keeps its first lines

    struct Battle {
        std::vector<std::string> units;  ///< the names, in the order of the battle's unit list
        std::vector<std::string> lines;
        std::string outcome;             ///< empty while the battle runs
    };

    /// A new battlefield: a new battle begins, the oldest beyond `battles_kept` goes.
    void begin_battle();
    void add_unit(std::string_view name);
    void add_action(const model::ss_bat_log& action);
    void end_battle(std::string outcome);

    /// Oldest first.
    const std::deque<Battle>& battles() const { return battles_; }

    /// The name of unit `index` of `battle`, or "?" for one it does not have.
    static std::string unit_name(const Battle& battle, std::string_view index);

private:
    void add_line(Battle& battle, std::string line);

    std::deque<Battle> battles_;
};

}  // namespace pq::battle
