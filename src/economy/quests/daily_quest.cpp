/*
 * Connects the daily quest's buttons to requests and writes the answers into its four labels. Two
 * reply names share one layout: get_renwu only refreshes the texts, while get_renwu2 also opens
 * the panel. Clicks send requests and leave the texts alone, so what the panel says changes only
 * when a reply comes in.
 */
#include "economy/quests/daily_quest.hpp"

#include <string>

#include "app/denglu.hpp"
#include "economy/quests/ids.hpp"
#include "ui/parts_of.hpp"
#include "ui/visibility.hpp"

namespace pq::economy::quests {

DailyQuest::DailyQuest(app::denglu& controller) : controller_(controller) {
    controller_.wiring.at(app::WiringStep::arry_button2, [this] {
        // Unlike the main quest's button, this one does not show the panel itself; that waits for
        // get_renwu2.
        controller_.on_click(daily_quest_button, [this] { controller_.send_request("get_renwu"); });
        controller_.on_click(daily_quest_panel, [this] { ui::Xianshi_dis(controller_.at(daily_quest_panel), 0); });
        // Claiming, giving up and refreshing leave the panel open, so the get_renwu that follows
        // updates it in view.
        controller_.on_click(claim_daily_quest_button, [this] { controller_.send_request("lingqu_renwu"); });
        controller_.on_click(give_up_daily_quest_button, [this] { controller_.send_request("fangqi_renwu"); });
        controller_.on_click(refresh_daily_quest_button, [this] { controller_.send_request("shuaxin_renwu"); });
    });
    controller_.on_reply("get_renwu", [this](const net::Parts& parts) { get_renwu(parts); });
    controller_.on_reply("get_renwu2", [this](const net::Parts& parts) { get_renwu2(parts); });
}

// Visibility is left alone, so a refresh cannot reopen a panel the player has closed.
void DailyQuest::get_renwu(const net::Parts& parts) {
    const std::string description(parts.at(1));
    const std::string progress(parts.at(2));
    const std::string reward(parts.at(3));
    const std::string title(parts.at(4));
    ui::set_label(controller_.at(daily_quest_description), 0, "任务描述:" + description);
    ui::set_label(controller_.at(daily_quest_progress), 0, "任务进度:" + progress);
    ui::set_label(controller_.at(daily_quest_reward), 0, "任务奖励:" + reward);
    ui::set_label(controller_.at(daily_quest_title), 0, "任务" + title);
}

void DailyQuest::get_renwu2(const net::Parts& parts) {
    // The labels are filled before the panel is shown, so it never opens on the previous quest's
    // texts.
    get_renwu(parts);
    ui::Xianshi_dis(controller_.at(daily_quest_panel), 1);
}

}  // namespace pq::economy::quests
