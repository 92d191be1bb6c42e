#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/control_id.hpp"

namespace pq::app {

class denglu;

/// The ten auto-play settings: the shared integers of `globe` that the chest loop reads,
/// their copies in the preferences, and the settings panel that edits them.
class AutoPlaySettings {
public:
    static constexpr int default_threshold = 8;
    static constexpr int never = 10000;  ///< for the two countdowns: do not act by itself
    /// Around the range in the notice for a value that is no whole number inside it:
    /// "攻击特效保留等级必须是1到8的整数".
    static constexpr std::string_view range_notice_start = "必须是";
    static constexpr std::string_view range_notice_end = "的整数";

    explicit AutoPlaySettings(denglu& controller);

    /// Loads the ten settings (storing the default of any that is missing), writes them
    /// into their fields and saves the preferences.
    void op_shezhi();

    /// Saves the ten settings from their fields. A field that is no whole number in its
    /// range (1 to 8 for the thresholds, 1 to 10000 seconds for the countdowns) refuses the
    /// save with a notice naming the field and the range, and false: no setting changes,
    /// and every field keeps what was typed.
    bool sa_shezhi();

    /// Turns the automatic opening and discarding off for this run only.
    void guanbi_ziddong();

    /// The eight effect thresholds as typed on the panel now, in effect category order
    /// (attack, speed, health, spell damage, defence, damage reduction, magic burst,
    /// counterattack), without keeping them. A field out of its range gives nothing, with
    /// the notice `sa_shezhi` would show.
    std::optional<std::array<int, 8>> typed_thresholds() const;

private:
    /// "攻击特效保留等级必须是1到8的整数": the field named by its caption on the panel.
    std::string out_of_range_notice(const engine::ControlId& setting, int lowest, int highest) const;
    /// Field k of the saving order as a number in its range, or nothing after the notice.
    std::optional<int> typed_value(std::size_t k) const;

    denglu& controller_;
};

}  // namespace pq::app
