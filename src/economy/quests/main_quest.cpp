/*
 * Shows the main quest in its panel and in a one-line summary outside it, both filled from the
 * same get_renwu_zx reply. The button opens the panel and asks for the quest, and the claim button
 * only sends its request. A zx_lingqu reply brings up the notice, and the labels stay as they are
 * until another get_renwu_zx arrives.
 */
#include "economy/quests/main_quest.hpp"

#include <string>

#include "app/denglu.hpp"
#include "economy/quests/ids.hpp"
#include "ui/parts_of.hpp"
#include "ui/visibility.hpp"

namespace pq::economy::quests {

MainQuest::MainQuest(app::denglu& controller) : controller_(controller) {
    controller_.wiring.at(app::WiringStep::arry_button2, [this] {
        controller_.on_click(main_quest_button, [this] {
            ui::Xianshi_dis(controller_.at(main_quest_panel), 1);
            controller_.send_request("get_renwu_zx");
        });
        controller_.on_click(main_quest_panel, [this] { ui::Xianshi_dis(controller_.at(main_quest_panel), 0); });
        controller_.on_click(claim_main_quest_button, [this] { controller_.send_request("zhuxian_renwu"); });
    });
    controller_.on_reply("get_renwu_zx", [this](const net::Parts& parts) { get_renwu_zx(parts); });
    controller_.on_reply("zx_lingqu", [this](const net::Parts& parts) { zx_lingqu(parts); });
}

// It does not open the panel, so the reply can also arrive with the panel closed, just to refresh
// the summary.
void MainQuest::get_renwu_zx(const net::Parts& parts) {
    const std::string description(parts.at(1));
    const std::string progress(parts.at(2));
    const std::string reward(parts.at(3));
    ui::set_label(controller_.at(main_quest_description), 0, "任务描述:" + description);
    ui::set_label(controller_.at(main_quest_progress), 0, "任务进度:" + progress);
    ui::set_label(controller_.at(main_quest_reward), 0, "任务奖励:" + reward);
    // Description "A" with progress "3/10" reads "主线任务:A(3/10)".
    ui::set_label(controller_.at(main_quest_summary), 0, "主线任务:" + description + "(" + progress + ")");
}

// The reply's parts are not used; its arrival alone means the claim went through.
void MainQuest::zx_lingqu(const net::Parts&) { controller_.text_dis_f(claimed); }

}  // namespace pq::economy::quests
