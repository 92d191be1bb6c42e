/*
 * Wires the guide, "more" panel, quit, player group and placeholder buttons. The constructor only
 * registers two wiring steps; the click listeners are attached when start-up runs those steps.
 * Both the steps and the listeners capture `this`, so the object must stay alive and in place as
 * long as they can run.
 */
#include "app/help_and_exit.hpp"

#include <string>

#include "app/denglu.hpp"
#include "app/ids.hpp"
#include "model/table_entry.hpp"
#include "ui/visibility.hpp"

namespace pq::app {

HelpAndExit::HelpAndExit(denglu& controller) : controller_(controller) {
    controller_.wiring.at(WiringStep::arry_button3, [this] {
        controller_.on_click(skin_guide_button, [this] { show_guide(0); });
        controller_.on_click(mine_guide_button, [this] { show_guide(1); });
        // The panel is its own close button: a tap on it hides it.
        controller_.on_click(guide_panel, [this] { ui::Xianshi_dis(controller_.at(guide_panel), 0); });
        controller_.on_click(more_button, [this] { ui::Xianshi_dis(controller_.at(more_panel), 1); });
        controller_.on_click(more_panel, [this] { ui::Xianshi_dis(controller_.at(more_panel), 0); });
        controller_.on_click(store_quit_button, [this] { controller_.device.platform.quit(); });
        controller_.on_click(quit_button, [this] { controller_.device.platform.quit(); });
        controller_.on_click(player_group_button, [this] { open_player_group(); });
    });
    controller_.wiring.at(WiringStep::arry_button2, [this] {
        controller_.on_click(guild_button, [this] { controller_.text_dis_f(not_built); });
        controller_.on_click(cross_server_button, [this] { controller_.text_dis_f(next_update); });
    });
}

void HelpAndExit::show_guide(int k) {
    const auto* guide = model::table_entry(model::globe::gonglve_sz, k);
    // An index without a guide leaves the text and the panel as they were.
    if (!guide) return;
    if (engine::Text* text = controller_.at(guide_text).text_in(0)) text->text = std::string(*guide);
    ui::Xianshi_dis(controller_.at(guide_panel), 1);
}

void HelpAndExit::open_player_group() {
    // The region is read at the tap, so a later choice counts: region 3 opens the fourth link.
    if (const std::string* link = model::table_entry(controller_.qq_sz, controller_.xuanqu_int))
        controller_.device.platform.open_url(*link);
}

}  // namespace pq::app
