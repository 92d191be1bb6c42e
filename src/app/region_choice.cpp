/*
 * Keeps the region number, button shading, account field and server connection in step. The
 * constructor registers restore() as a wiring step, which loads the saved number and binds each
 * button to choose(); a tap then updates the same controller state, saves it and reconnects.
 */
#include "app/region_choice.hpp"

#include <array>

#include "app/denglu.hpp"
#include "app/ids.hpp"
#include "app/remembered_account.hpp"
#include "ui/highlight.hpp"

namespace pq::app {

namespace {

// The position is the region number: restore() binds entry 3 to choose(3).
constexpr std::array<const engine::ControlId*, RegionChoice::region_count> region_buttons{
    &region_0_button, &region_1_button, &region_2_button, &region_3_button,
    &region_4_button, &region_5_button, &region_6_button, &region_7_button,
};

}  // namespace

RegionChoice::RegionChoice(denglu& controller, RememberedAccount& account)
    : controller_(controller), account_(account) {
    controller_.wiring.at(WiringStep::regions, [this] { restore(); });
}

void RegionChoice::restore() {
    controller_.list_xuanqu.clear();
    for (const auto* id : region_buttons) controller_.list_xuanqu.push_back(&controller_.at(*id));

    engine::Preferences& preferences = controller_.device.preferences;
    controller_.xuanqu_int = preferences.has_key(key) ? preferences.get_int(key, 0) : 0;
    // Reads xuanqu_int, so the region must be set first.
    account_.zhanghao_change();
    ui::heibai_sz(controller_.list_xuanqu, controller_.xuanqu_int);

    for (int k = 0; k < region_count; ++k) {
        controller_.on_click(*region_buttons[static_cast<std::size_t>(k)], [this, k] { choose(k); }, Sound::silent);
    }
}

void RegionChoice::choose(int k) {
    controller_.xuanqu_int = k;
    ui::heibai_sz(controller_.list_xuanqu, k);
    account_.zhanghao_change();
    controller_.Disconnect();
    engine::Preferences& preferences = controller_.device.preferences;
    // Written before the connection attempt starts, so the choice does not depend on its outcome.
    preferences.set_int(key, k);
    preferences.save();
    controller_.ConnectToServer();
}

}  // namespace pq::app
