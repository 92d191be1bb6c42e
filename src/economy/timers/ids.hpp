#pragma once

#include <array>

#include "engine/control_id.hpp"

// The controls of the ready timers: what becomes ready and when, counted down, with a
// switch per kind for a desktop notification when it is ready.
namespace pq::economy::timers {

using engine::ControlId;
using enum engine::ControlArray;

inline constexpr ControlId ready_timers_button{
    "ready_timers_button", {arry_button, 80}};  ///< opens the ready timers
inline constexpr ControlId ready_timers_panel{
    "ready_timers_panel", {arry_button, 91}};  ///< the list; a tap outside closes it
inline constexpr ControlId ready_rows{"ready_rows", {fuqinC_sz, 7}};  ///< a row per item, soonest first
inline constexpr ControlId ready_row_template{
    "ready_row_template", {arry_image, 38}, {.texts = 2}};  ///< what becomes ready; when
/// The notification switches, by kind: a slot matures, a slot can be fought for, the day turns;
/// label 0 the kind, label 1 "开" or "关".
inline constexpr std::array<ControlId, 3> notice_switches{{
    {"slot_matures_switch", {arry_toggle, 3}, {.texts = 2}},
    {"occupation_open_switch", {arry_toggle, 4}, {.texts = 2}},
    {"daily_reset_switch", {arry_toggle, 5}, {.texts = 2}},
}};

/// Every declaration above, for the check that the scene has them.
inline constexpr std::array<const ControlId*, 7> all_timer_controls{
    &ready_timers_button, &ready_timers_panel, &ready_rows, &ready_row_template,
    &notice_switches[0], &notice_switches[1], &notice_switches[2],
};

}  // namespace pq::economy::timers
