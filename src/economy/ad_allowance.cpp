/*
 * Shows the remaining advertisement views from the server's reply and stores the membership flag
 * in the controller's huiyuan_int.
 */
#include "economy/ad_allowance.hpp"

#include <string>

#include "app/denglu.hpp"
#include "economy/ids.hpp"
#include "ui/parts_of.hpp"

namespace pq::economy {

namespace {

constexpr int not_a_member = -1;
constexpr int member = 1;

}  // namespace

AdAllowance::AdAllowance(app::denglu& controller) : controller_(controller) {
    controller_.on_reply("get_ggt", [this](const net::Parts& parts) { get_ggt(parts); });
}

void AdAllowance::get_ggt(const net::Parts& parts) {
    const std::string views(parts.at(1));
    // Read before the label changes, together with the views.
    const int state = parts.integer(2);
    ui::set_label(controller_.at(ad_allowance_label), 0, "当前剩余广告次数" + views + "次");
    // Every state but -1 is stored as 1, including 0.
    controller_.huiyuan_int = state == not_a_member ? not_a_member : member;
}

}  // namespace pq::economy
