/*
 * Turns the reply to get_fuben into the six texts of the challenge panel, overwriting the labels
 * in place and keeping no copy of the numbers.
 */
#include "battle/challenge_panel.hpp"

#include <string>

#include "app/denglu.hpp"
#include "battle/ids.hpp"
#include "heroes/bonus_panel.hpp"
#include "net/wire.hpp"
#include "ui/parts_of.hpp"

namespace pq::battle {

namespace {

constexpr long long achievement_boost_step = 5;

}  // namespace

ChallengePanel::ChallengePanel(app::denglu& controller) : controller_(controller) {
    controller_.on_reply("get_fuben", [this](const net::Parts& parts) { get_fuben(parts); });
}

void ChallengePanel::get_fuben(const net::Parts& parts) {
    // Five fields follow part 0, so a full reply has at least six parts; a shorter one leaves
    // every label as it was.
    if (parts.size() < 6) return;
    // Read the numbers first, so an unreadable reply changes none of the texts.
    const std::string sky_bonus = heroes::half_in_shortest_decimal(parts.decimal(3));
    // The reply counts from zero and the label from one: 0 reads as floor 1. The cast comes first
    // so the addition is done in long long.
    const long long tower_floor = static_cast<long long>(parts.integer(4)) + 1;
    // Level 3 shows as +15.
    const long long boost = static_cast<long long>(parts.integer(5)) * achievement_boost_step;
    ui::set_label(controller_.at(boss_countdown_label), 0, "世界boss进入倒计时:" + std::string(parts[1]));
    ui::set_label(controller_.at(boss_level_label), 0, "世界Boss:Lv" + std::string(parts[2]));
    ui::set_label(controller_.at(sky_city_floor_label), 0, "天空之城 第" + std::string(parts[3]) + "层");
    ui::set_label(controller_.at(sky_city_bonus_label), 0, "经验加成" + sky_bonus + "% 点击进入战斗");
    ui::set_label(controller_.at(tower_floor_label), 0, "宝箱第" + net::render_int(tower_floor) + "层");
    ui::set_label(controller_.at(achievement_boost_label), 0, "成就增幅+" + net::render_int(boost));
}

}  // namespace pq::battle
