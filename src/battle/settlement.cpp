/*
 * Turns each of the three battle-end replies into two records: a plain line that closes the battle
 * in the battle log, and a coloured one for the activity log. The BattleLog is held by reference
 * and must outlive this object.
 */
#include "battle/settlement.hpp"

#include <string>

#include "app/denglu.hpp"
#include "battle/battle_log.hpp"
#include "battle/ids.hpp"
#include "ui/parts_of.hpp"

namespace pq::battle {

namespace {

// Grey wraps the whole activity line and red is nested inside it, so every opened colour needs its
// own close, and the last close on a line ends the grey.
constexpr std::string_view grey = "<color=#B4B4B4>";
constexpr std::string_view red = "<color=#FF0909>";
constexpr std::string_view close = "</color>";

}  // namespace

Settlement::Settlement(app::denglu& controller, BattleLog& log) : controller_(controller), log_(log) {
    controller_.on_reply("bat_js_sb", [this](const net::Parts& parts) { bat_js_sb(parts); });
    controller_.on_reply("bat_js_sl", [this](const net::Parts& parts) { bat_js_sl(parts); });
    controller_.on_reply("bat_js_sl2", [this](const net::Parts& parts) { bat_js_sl2(parts); });
}

// Read at each settlement and not stored at construction, so a username set later is the one
// shown.
std::string Settlement::name() const { return controller_.globe.username; }

void Settlement::bat_js_sb(const net::Parts&) {
    log_.end_battle("战斗失败");
    controller_.write_activity_log(std::string(grey) + std::string(red) + name() + std::string(close) +
                                        "战斗失败什么都没有获得." + std::string(close));
}

void Settlement::bat_js_sl(const net::Parts& parts) {
    const std::string gained(parts.at(1));
    const std::string shown(parts.at(2));
    const std::string rewards(parts.at(3));
    // Only the sheet uses part 2. With 50 gained and 1200 to show, the label reads "经验:1200" while
    // both logs say 50.
    ui::set_label(controller_.at(attribute_sheet), experience_label, "经验:" + shown);
    log_.end_battle("战斗胜利, 经验 " + gained + ", " + rewards);
    controller_.write_activity_log(std::string(grey) + std::string(red) + name() + ":" + std::string(close) +
                                        "战斗胜利,获得经验奖励:" + std::string(red) + gained + std::string(close) +
                                        "," + rewards + std::string(close));
}

// This win carries no experience, so the sheet is left alone and the rewards take the red
// highlight instead.
void Settlement::bat_js_sl2(const net::Parts& parts) {
    const std::string rewards(parts.at(1));
    log_.end_battle("战斗胜利, " + rewards);
    controller_.write_activity_log(std::string(grey) + std::string(red) + name() + std::string(close) +
                                        "战斗胜利," + std::string(red) + rewards + std::string(close) +
                                        std::string(close));
}

}  // namespace pq::battle
