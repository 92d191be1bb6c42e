/*
 * Turns the server's one-off `lixian_js` reply into the text of the away panel and shows it. A
 * click on the panel itself hides it again.
 */
#include "battle/away_summary.hpp"

#include <algorithm>

#include "app/denglu.hpp"
#include "battle/ids.hpp"
#include "net/wire.hpp"
#include "ui/parts_of.hpp"
#include "ui/visibility.hpp"

namespace pq::battle {

AwaySummary::AwaySummary(app::denglu& controller) : controller_(controller) {
    controller_.wiring.at(app::WiringStep::arry_button, [this] {
        controller_.on_click(away_panel, [this] { ui::Xianshi_dis(controller_.at(away_panel), 0); });
    });
    controller_.on_reply("lixian_js", [this](const net::Parts& parts) { lixian_js(parts); });
}

std::string AwaySummary::duration(long long seconds) {
    seconds = std::max(0LL, seconds);
    // Units below the two shown are dropped, not rounded: 7500 s gives 2 hours and 300 / 60 = 5
    // minutes, and 3600 s gives "1小时0分". A negative time has already become 0 and reads "0秒".
    const long long hours = seconds / 3600, minutes = seconds % 3600 / 60;
    if (hours > 0) return net::render_int(hours) + "小时" + net::render_int(minutes) + "分";
    if (minutes > 0) return net::render_int(minutes) + "分";
    return net::render_int(seconds) + "秒";
}

void AwaySummary::lixian_js(const net::Parts& parts) {
    const int seconds = parts.integer(1);
    const std::string battles(parts.at(2)), experience(parts.at(3)), gold(parts.at(4));
    // The drops part is optional; absent or empty, it shows as "无".
    const std::string drops = parts.has(5) && !parts[5].empty() ? std::string(parts[5]) : "无";
    ui::set_label(controller_.at(away_label), 0,
                  "离开了 " + duration(seconds) + "\n战斗 " + battles + " 场\n经验 +" + experience + "\n金币 +" + gold +
                      "\n掉落: " + drops);
    ui::Xianshi_dis(controller_.at(away_panel), 1);
}

}  // namespace pq::battle
