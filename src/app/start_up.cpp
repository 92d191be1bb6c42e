/*
 * Brings the game screen up in two operations. `wake_up` makes failures visible and restores
 * remembered choices; `start` runs `run_start`, which wires controls, builds rows, connects and
 * sets what is visible at first. Features do not appear here by name: they have queued their
 * wiring in `StartHooks`, and this sequence decides when each queue runs. A failing step throws,
 * which skips the remaining ones, and `step_` still holds its name for the report.
 */
#include "app/start_up.hpp"

#include "app/auto_play_settings.hpp"
#include "app/consent_dialog.hpp"
#include "app/denglu.hpp"
#include "app/generated_rows.hpp"
#include "app/ids.hpp"
#include "app/menu_requests.hpp"
#include "app/platform_services.hpp"
#include "app/remembered_account.hpp"
#include "app/sound_setting.hpp"
#include "app/store_sign_in.hpp"
#include "engine/failure.hpp"
#include "ui/highlight.hpp"
#include "ui/visibility.hpp"

namespace pq::app {

bool StartUp::wake_up() {
    // The overlay comes first, so that anything failing from here on is seen.
    modules_.platform.overlay.subscribe();
    return engine::run_reported("the wake-up of the game screen", [this] {
        modules_.consent.restore();
        modules_.sound.restore();
        modules_.store_sign_in.start();
    });
}

// Converts any exception into a report and a false result. Steps completed before the failure are
// not undone.
bool StartUp::start() {
    step_.clear();
    try {
        run_start();
        return true;
    } catch (...) {
        engine::report_failure(engine::current_failure_text(), "the start of the game screen, at " + step_);
        return false;
    }
}

void StartUp::run_start() {
    using ui::Xianshi_dis;
    using ui::Xianshi_image_dis;
    using ui::Xianshi_text_dis;
    denglu& c = controller_;
    // Sets the name before the work begins, so an exception is attributed to the step that threw
    // it. A new step should call this first, or its failure is reported under the previous name.
    const auto step = [this](const char* name) { step_ = name; };

    step("the auto-play settings");
    modules_.auto_play.op_shezhi();

    step("arry_button4, the first arry_button3 actions and the swords");
    // Runs whatever the features added for this point, in the order they were added. Wiring added
    // after its step has run is not picked up by this start.
    c.wiring.run(WiringStep::arry_button4);
    c.menu.build_lists();

    step("the remaining arry_button3 actions");
    c.wiring.run(WiringStep::arry_button3);
    c.menu.wire(c.anniu, menu_requests(c));
    c.globe.list_baoxiang.push_back(&c.at(chest_comparison_panel));

    step("arry_button2");
    c.wiring.run(WiringStep::arry_button2);
    c.list_button_chengjiu = {&c.at(achievement_page_0_tab), &c.at(achievement_page_1_tab)};
    ui::heibai(c.at(hero_bonus_tab), false);
    ui::heibai(c.at(pet_bonus_tab), true);

    step("the regions");
    c.wiring.run(WiringStep::regions);

    step("the rest of arry_button2");
    c.wiring.run(WiringStep::arry_button2_rest);
    engine::Node& bands = c.at(level_bands);
    c.list_button_dituxiao = bands.button_nodes();
    if (bands.button) c.list_button_dituxiao.erase(c.list_button_dituxiao.begin());  // the image itself is no band
    // Done after the image's own button has been dropped, so the list being wired holds the bands
    // alone.
    c.wire_row_taps(c.list_button_dituxiao, "list_button_dituxiao");
    c.list_button_dituda = {&c.at(territory_tab_0), &c.at(territory_tab_1), &c.at(territory_tab_2),
                            &c.at(territory_tab_3), &c.at(territory_tab_4)};
    c.list_image_dituda = {&c.at(starter_region_image), &c.at(city_region_image)};

    step("arry_button");
    c.wiring.run(WiringStep::arry_button);

    step("the sign-in panel");
    Xianshi_image_dis(c.at(sign_in_panel), 1);
    c.device.platform.keep_awake(true);
    c.device.platform.run_in_background(true);
    // Fills the fields before the `toggles` step below attaches the sign-in and register buttons,
    // whose actions read them.
    modules_.remembered_account.fill_fields();

    step("the auto-recycle switches, sign-in and register");
    c.wiring.run(WiringStep::toggles);

    step("the generated rows");
    GeneratedRows rows(c);
    rows.build_rows();
    rows.build_battle_slots();
    // Must follow the two builders: buttons inside generated rows do not exist until then, so a
    // feature that looks them up has to use this step and not an earlier one.
    c.wiring.run(WiringStep::rows);

    step("the log tabs");
    Xianshi_image_dis(c.at(log_indicator), 0);
    ui::heibai(c.at(activity_log_tab), false);
    ui::heibai(c.at(chat_tab), true);

    step("ConnectToServer");
    // Placed after all wiring and row building, so that replies find their controls in place. An
    // unreachable server does not stop the steps below.
    c.ConnectToServer();

    step("the initial visibility");
    // This button and the market's are shown again by `SignIn::level` from level 1, and the mines
    // button from level 30. Hiding another control here needs something that shows it later, such
    // as an entry in that table.
    Xianshi_dis(c.at(bonus_panel_button), 0);
    Xianshi_dis(c.at(artifacts_menu_button), 1);
    Xianshi_dis(c.at(mines_button), 0);
    Xianshi_dis(c.at(market_button), 0);
    Xianshi_dis(c.at(skins_menu_button), 1);
    Xianshi_dis(c.at(account_panel_button), 1);
    Xianshi_text_dis(c.at(membership_time_label), 0);
    Xianshi_text_dis(c.at(balance_label), 0);
    Xianshi_dis(c.at(enhance_button), 1);

    step("caidan_is");
    c.menu.caidan_is();
    // Reached when every step has returned; after a failure `current_step()` keeps the failed
    // step's name instead.
    step_ = "done";
}

}  // namespace pq::app
