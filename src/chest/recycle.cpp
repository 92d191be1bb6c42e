/*
 * Keeps the three recycle switches in step with the server. The constructor registers the click,
 * toggle and reply handlers; opening the panel asks for the state, and the reply moves the toggles
 * through get_huishou. A toggle that changes runs its listener, which redraws the row and passes
 * the change to zidong_huishou.
 */
#include "chest/recycle.hpp"

#include <array>
#include <stdexcept>

#include "app/denglu.hpp"
#include "chest/ids.hpp"
#include "net/request.hpp"
#include "ui/switch_state.hpp"
#include "ui/visibility.hpp"

namespace pq::chest {

namespace {

engine::Toggle& switch_of(app::denglu& controller, int colour) {
    engine::Node& node = controller.at(*recycle_switches[static_cast<std::size_t>(colour)]);
    engine::Toggle* toggle = node.toggle_in(0);
    // A scene row without its toggle stops here with the switch's number instead of a null
    // dereference.
    if (toggle == nullptr) throw std::logic_error("recycle switch " + std::to_string(colour) + " has no toggle");
    return *toggle;
}

}  // namespace

Recycle::Recycle(app::denglu& controller) : controller_(controller) {
    controller_.wiring.at(app::WiringStep::arry_button, [this] {
        controller_.on_click(recycle_button, [this] {
            ui::Xianshi_dis(controller_.at(recycle_panel), 1);
            controller_.send_request("get_huishou");
        });
        controller_.on_click(recycle_panel, [this] { ui::Xianshi_dis(controller_.at(recycle_panel), 0); });
    });
    controller_.wiring.at(app::WiringStep::toggles, [this] {
        // Silent: a switch makes its own sound.
        for (int colour = 0; colour < colours; ++colour) {
            engine::Node& row = controller_.at(*recycle_switches[static_cast<std::size_t>(colour)]);
            engine::Toggle& toggle = switch_of(controller_, colour);
            // Draws the starting state, since the listener redraws the row only on later changes.
            ui::show_switch(row, toggle.is_on());
            // The listener keeps a reference to the row, so the node must live as long as its
            // toggle.
            toggle.add_listener([this, colour, &row](bool on) {
                ui::show_switch(row, on);
                zidong_huishou(colour, on);
            });
        }
    });
    controller_.on_reply("get_huishou", [this](const net::Parts& parts) { get_huishou(parts); });
    controller_.on_reply("zidong_huishou", [](const net::Parts&) {});
}

void Recycle::zidong_huishou(int colour, bool on) {
    // Changes made before sign-in stay on screen and are not sent.
    if (!controller_.login) return;
    controller_.send(net::Request("zidong_huishou").number(colour).truth(on).with_session(controller_.session()));
}

void Recycle::get_huishou(const net::Parts& parts) {
    // All three read before any switch moves: a short reply moves none.
    std::array<bool, colours> on{};
    // Part 0 is skipped, so switch 0 reads part 1 and switch 2 reads part 3.
    for (int colour = 0; colour < colours; ++colour)
        on[static_cast<std::size_t>(colour)] = parts.at(static_cast<std::size_t>(colour) + 1) != "0";
    for (int colour = 0; colour < colours; ++colour) switch_of(controller_, colour).set_on(on[static_cast<std::size_t>(colour)]);
}

}  // namespace pq::chest
