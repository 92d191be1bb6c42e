#pragma once

#include <array>

#include "app/ids.hpp"
#include "engine/control_id.hpp"
#include "heroes/ids.hpp"

// The labels the small pushes of the economy write, and the advertisement allowance.
namespace pq::economy {

using engine::ControlId;
using enum engine::ControlArray;

inline constexpr ControlId gold_label{"gold_label", {arry_text, 21}, {.texts = 1}};  ///< the gold shown on the home screen
inline constexpr const ControlId& hidden_balance_label = app::balance_label;  ///< a second balance, kept hidden
inline constexpr ControlId double_reward_label{
    "double_reward_label", {arry_text, 12}, {.texts = 1}};  ///< "双倍:"; the chest count's label too
inline constexpr const ControlId& attribute_sheet = heroes::attribute_sheet;  ///< label 13 the experience
inline constexpr const ControlId& confirm_dialog = heroes::confirm_dialog;    ///< closed by a reset's answer
inline constexpr ControlId ad_allowance_label{
    "ad_allowance_label", {arry_text, 58}, {.texts = 1}};  ///< how many advertisement views are left today

/// Every declaration above, for the check that the scene has them.
inline constexpr std::array all_economy_controls{
    &gold_label, &hidden_balance_label, &double_reward_label, &attribute_sheet, &confirm_dialog, &ad_allowance_label,
};

}  // namespace pq::economy
