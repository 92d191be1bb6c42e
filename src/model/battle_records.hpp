#pragma once

#include <string>
#include <string_view>

// The two records of a battle replay: an action as the server sent it, and the same action
// while it plays out on the battlefield.
namespace pq::model {

/// One battle action as received. Unit indexes refer to the current battle's unit list.
struct ss_bat_log {
    int subject = 0;          ///< the acting unit
    std::string targer;       ///< target unit indexes joined by '['
    std::string sh;           ///< damage per target, same order, joined by '['
    float subject_bfb = 0;    ///< the acting unit's health fraction 0..1 afterwards
    std::string target_bfb;   ///< health fraction per target joined by '['
    int cri = 0;              ///< 1 when the hit is critical
    int rehp = 0;             ///< the acting unit's own health change: > 0 healed, < 0 hurt
    std::string mat_sh;       ///< a second damage per target joined by '[', shown green

    friend bool operator==(const ss_bat_log&, const ss_bat_log&) = default;
};

/// The states of an action in play, as `ss_act_log::zt` holds them.
inline constexpr std::string_view action_playing = "start";
inline constexpr std::string_view action_done = "end";

/// One battle action in play: the received fields, then its wind-up state.
struct ss_act_log {
    int subject = 0;
    std::string targer;
    std::string sh;
    float subject_bfb = 0;
    std::string target_bfb;
    int cri = 0;
    int rehp = 0;
    std::string mat_sh;
    int h_sz = 0;    ///< wind-up counter in fixed ticks
    int q_sz = 0;    ///< reserved; always 0
    std::string zt;  ///< "start" while the action plays, "end" once landed or dropped

    friend bool operator==(const ss_act_log&, const ss_act_log&) = default;
};

}  // namespace pq::model
