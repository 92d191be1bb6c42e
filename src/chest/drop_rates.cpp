/*
 * Fills the drop-rate panel and the guaranteed-drop label from two separate replies. The button
 * shows the panel first and then asks for the rates, so the labels keep their earlier text until
 * the answer comes. Each of the reply's two lists becomes one column, its numbers turned into
 * percentages by rate_percent().
 */
#include "chest/drop_rates.hpp"

#include <charconv>

#include "app/denglu.hpp"
#include "chest/ids.hpp"
#include "model/controller_tables.hpp"
#include "model/table_entry.hpp"
#include "net/wire.hpp"
#include "ui/parts_of.hpp"
#include "ui/visibility.hpp"

namespace pq::chest {

namespace {

constexpr std::size_t columns = 2;

}  // namespace

std::string rate_percent(std::string_view tenths) {
    float value = 0.0f;
    if (!net::parse_float(tenths, value)) throw net::ReplyError("rate \"" + std::string(tenths) + "\" is not a number");
    char buffer[64];  // a float in its shortest form takes well under this
    // Without a precision to_chars writes the shortest text that reads back as the same float, so
    // "5" gives "0.5" and whole percentages carry no trailing ".0".
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value / 10.0f);
    return ec == std::errc{} ? std::string(buffer, end) : std::string();
}

DropRates::DropRates(app::denglu& controller) : controller_(controller) {
    controller_.wiring.at(app::WiringStep::arry_button3, [this] {
        controller_.on_click(drop_rates_button, [this] {
            ui::Xianshi_dis(controller_.at(drop_rate_panel), 1);
            controller_.send_request("get_baoxiang");
        });
        controller_.on_click(drop_rate_panel, [this] { ui::Xianshi_dis(controller_.at(drop_rate_panel), 0); });
    });
    controller_.on_reply("get_baoxiang", [this](const net::Parts& parts) { get_baoxiang(parts); });
    controller_.on_reply("get_baodi", [this](const net::Parts& parts) { get_baodi(parts); });
}

void DropRates::get_baoxiang(const net::Parts& parts) {
    fill_column(parts.at(1), 0);
    fill_column(parts.at(2), 1);
}

void DropRates::fill_column(std::string_view list, std::size_t column) {
    engine::Node& table = controller_.at(drop_rate_table);
    const net::Parts rates(list, net::item_separator, "rate");
    // More rates than qualities have no row to go on.
    for (std::size_t j = 0; j < rates.size() && j < model::fabao_pz.size(); ++j)
        ui::set_label(table, columns * j + column, std::string(model::fabao_pz[j]) + ":" + rate_percent(rates[j]) + "%");
}

void DropRates::get_baodi(const net::Parts& parts) {
    ui::set_label(controller_.at(guarantee_label), 0, "保底计时:" + std::string(parts.at(1)));
}

}  // namespace pq::chest
