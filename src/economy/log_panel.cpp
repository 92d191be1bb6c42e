#include "economy/log_panel.hpp"

#include <vector>

#include "app/denglu.hpp"
#include "economy/ids.hpp"
#include "economy/log_rules.hpp"
#include "ui/highlight.hpp"
#include "ui/parts_of.hpp"
#include "ui/visibility.hpp"

namespace pq::economy {

namespace {

constexpr int activity = 0;
constexpr int chat = 1;

/// Line k of `log` counted from the newest (k = 0), or "" past the oldest.
std::string newest_but(const std::vector<std::string>& log, std::size_t k) {
    return k < log.size() ? log[log.size() - 1 - k] : std::string();
}

void set_line(engine::Node* row, std::string text) { ui::set_label(*row, 0, std::move(text)); }

}  // namespace

LogPanel::LogPanel(app::denglu& controller) : controller_(controller) {
    controller_.write_activity_log = [this](std::string line) { write_activity_log(std::move(line)); };
    controller_.rizhi_dis = [this] { rizhi_dis(); };
    controller_.wiring.at(app::WiringStep::arry_button, [this] {
        controller_.on_click(activity_log_tab, [this] { show_log(activity); });
        controller_.on_click(chat_tab, [this] { show_log(chat); });
    });
}

void LogPanel::show_log(int int_rizhi) {
    ui::heibai(controller_.at(activity_log_tab), int_rizhi != activity);
    ui::heibai(controller_.at(chat_tab), int_rizhi != chat);
    controller_.globe.int_rizhi = int_rizhi;
    rizhi_dis();
}

void LogPanel::rizhi_dis() {
    model::globe& globe = controller_.globe;
    const std::vector<engine::Node*>& rows = globe.list_button_rizhi;
    const std::vector<engine::Node*>& copies = globe.list_button_rizhi_dis;
    ui::Xianshi_image_dis(controller_.at(log_indicator), 0);
    if (globe.int_rizhi != activity) {
        // Button 0 stays blank so that button k is chat line Count - k, as the taps expect.
        for (std::size_t k = 0; k < rows.size(); ++k) set_line(rows[k], k == 0 ? "" : newest_but(globe.liaotian, k - 1));
        for (std::size_t k = 0; k < copies.size(); ++k) set_line(copies[k], newest_but(globe.liaotian, k));
        return;
    }
    for (std::size_t k = 0; k < rows.size(); ++k) set_line(rows[k], newest_but(globe.rizhi, k));
    for (std::size_t k = 0; k < copies.size(); ++k) set_line(copies[k], newest_but(globe.rizhi, k));
}

void LogPanel::write_activity_log(std::string line) {
    add_activity_line(controller_.globe, std::move(line));
    rizhi_dis();
}

void LogPanel::write_chat_line(std::string line, int shared_equipment, int item_listing) {
    add_chat_line(controller_.globe, std::move(line), shared_equipment, item_listing);
    // A line arriving turns the panel to the chat, and the chat tab is painted chosen with
    // it: a highlight left on the activity tab would name a log the panel does not show.
    show_log(chat);
}

}  // namespace pq::economy
