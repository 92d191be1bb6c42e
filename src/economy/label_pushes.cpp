/*
 * Binds five server replies to handlers that change the screen at once and keep no copy of the
 * value. Four of them write part 1 of the reply into a label, with or without a fixed prefix;
 * chongzhi ignores its parts, hides the confirmation dialog and shows a message.
 */
#include "economy/label_pushes.hpp"

#include <string>

#include "app/denglu.hpp"
#include "economy/ids.hpp"
#include "ui/parts_of.hpp"
#include "ui/visibility.hpp"

namespace pq::economy {

namespace {

constexpr std::size_t experience_label = 13;  // of the attribute sheet

}  // namespace

LabelPushes::LabelPushes(app::denglu& controller) : controller_(controller) {
    controller_.on_reply("jb", [this](const net::Parts& parts) { jb(parts); });
    controller_.on_reply("jb_b", [this](const net::Parts& parts) { jb_b(parts); });
    controller_.on_reply("shuangbei", [this](const net::Parts& parts) { shuangbei(parts); });
    controller_.on_reply("jy", [this](const net::Parts& parts) { jy(parts); });
    controller_.on_reply("chongzhi", [this](const net::Parts& parts) { chongzhi(parts); });
}

void LabelPushes::jb(const net::Parts& parts) {
    ui::set_label(controller_.at(hidden_balance_label), 0, std::string(parts.at(1)));
}

void LabelPushes::jb_b(const net::Parts& parts) { ui::set_label(controller_.at(gold_label), 0, std::string(parts.at(1))); }

void LabelPushes::shuangbei(const net::Parts& parts) {
    // The pushed text is joined to the prefix unparsed, so a part 1 of "2" shows as 双倍:2.
    ui::set_label(controller_.at(double_reward_label), 0, "双倍:" + std::string(parts.at(1)));
}

void LabelPushes::jy(const net::Parts& parts) {
    // The sheet is one control with several labels, so the index picks the one to overwrite.
    ui::set_label(controller_.at(attribute_sheet), experience_label, "经验:" + std::string(parts.at(1)));
}

void LabelPushes::chongzhi(const net::Parts&) {
    ui::Xianshi_dis(controller_.at(confirm_dialog), 0);
    controller_.text_dis_f(reset_done);
}

}  // namespace pq::economy
