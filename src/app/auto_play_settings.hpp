#pragma once

#include <array>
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
    /// Follows the field's name in the notice for a value that is not a whole number.
    static constexpr std::string_view not_a_number = "必须是整数";

    explicit AutoPlaySettings(denglu& controller);

    /// Loads the ten settings (storing the default of any that is missing), writes them
    /// into their fields and saves the preferences.
    void op_shezhi();

    /// Saves the ten settings from their fields. A field that is not a whole number ends
    /// it there with a notice naming the field, and false: the settings before it are
    /// already changed (in memory and in the store), the rest keep their values and
    /// nothing is saved to disk.
    bool sa_shezhi();

    /// Turns the automatic opening and discarding off for this run only.
    void guanbi_ziddong();

    /// The eight effect thresholds as typed on the panel now, in effect category order
    /// (attack, speed, health, spell damage, defence, damage reduction, magic burst,
    /// counterattack), without keeping them. A field that is not a whole number gives
    /// nothing, with the notice `sa_shezhi` would show.
    std::optional<std::array<int, 8>> typed_thresholds() const;

private:
    /// "攻击特效保留等级必须是整数": the field named by its caption on the panel.
    std::string not_a_number_notice(const engine::ControlId& setting) const;

    denglu& controller_;
};

}  // namespace pq::app
