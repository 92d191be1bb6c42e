#pragma once

#include <array>

#include "app/ids.hpp"
#include "engine/control_id.hpp"

// The controls of the treasure chest: the chest button and its two countdowns, the
// comparison of a new treasure with the one worn, the drop-rate panel, the guaranteed-drop
// counter, the recycle panel with its three switches, the keep rule's dry run and the undo bin.
namespace pq::chest {

using engine::ControlId;
using engine::Needs;
using enum engine::ControlArray;

/// Title, five statistics, five effects, after the card's own caption (label 0).
inline constexpr Needs card_needs{.texts = 12};
inline constexpr Needs label_needs{.texts = 1};

// --- the chest and its countdowns --------------------------------------------------------------
inline constexpr ControlId chest_button{
    "chest_button", {arry_button3, 7}};  ///< the chest; a tap saves the settings and opens it
inline constexpr ControlId opening_countdown_label{
    "opening_countdown_label", {arry_text, 90}, label_needs};  ///< seconds until the chest opens itself
inline constexpr ControlId choice_countdown_label{
    "choice_countdown_label", {arry_text, 89}, label_needs};  ///< seconds until the new item is discarded

// --- the comparison ----------------------------------------------------------------------------
inline constexpr const ControlId& comparison_panel = app::chest_comparison_panel;  ///< a tap outside closes it
inline constexpr ControlId new_item_card{
    "new_item_card", {arry_text, 84}, card_needs};  ///< the item just rolled, with arrows against the worn one
inline constexpr ControlId worn_item_card{
    "worn_item_card", {arry_text, 83}, card_needs};  ///< the item worn now; blank when none
inline constexpr ControlId equip_button{"equip_button", {arry_button3, 10}};      ///< wears the new item
inline constexpr ControlId discard_button{"discard_button", {arry_button3, 9}};  ///< discards the new item

// --- drop rates and the guaranteed drop --------------------------------------------------------
inline constexpr ControlId drop_rates_button{
    "drop_rates_button", {arry_button3, 12}};  ///< opens the drop rates and asks for them
inline constexpr ControlId drop_rate_panel{
    "drop_rate_panel", {arry_button3, 13}};  ///< the rates; a tap closes it
inline constexpr ControlId drop_rate_table{
    "drop_rate_table", {arry_image, 28}, {.texts = 16}};  ///< two columns of eight qualities, interleaved
inline constexpr ControlId guarantee_label{
    "guarantee_label", {arry_text, 61}, label_needs};  ///< "保底计时:" and the openings counted

// --- automatic recycling -----------------------------------------------------------------------
inline constexpr ControlId recycle_button{
    "recycle_button", {arry_button, 79}};  ///< opens the recycle switches and asks for their state
inline constexpr ControlId recycle_panel{"recycle_panel", {arry_button, 78}};  ///< the switches; a tap outside closes
inline constexpr ControlId recycle_white_switch{
    "recycle_white_switch", {arry_toggle, 0}, {.texts = 2}};  ///< recycles white drops
inline constexpr ControlId recycle_green_switch{
    "recycle_green_switch", {arry_toggle, 1}, {.texts = 2}};  ///< recycles green drops
inline constexpr ControlId recycle_blue_switch{
    "recycle_blue_switch", {arry_toggle, 2}, {.texts = 2}};  ///< recycles blue drops

// --- the keep rule's dry run, on the settings panel ---------------------------------------------
inline constexpr ControlId dry_run_button{
    "dry_run_button", {arry_button, 113}};  ///< tries the thresholds typed now on the last treasures
inline constexpr ControlId dry_run_panel{"dry_run_panel", {arry_button, 114}};  ///< its result; a tap outside closes
inline constexpr ControlId dry_run_summary{
    "dry_run_summary", {arry_text, 4}, label_needs};  ///< how many of how many would be kept
inline constexpr ControlId dry_run_kept{"dry_run_kept", {arry_text, 13}, label_needs};  ///< which, newest first

// --- the undo bin, from the treasure panel -------------------------------------------------------
inline constexpr ControlId undo_bin_button{
    "undo_bin_button", {arry_button, 116}};  ///< opens the recent discards and asks for them
inline constexpr ControlId undo_bin_panel{"undo_bin_panel", {arry_button, 117}};  ///< the discards; a tap outside closes
inline constexpr ControlId undo_bin_summary{
    "undo_bin_summary", {arry_text, 121}, label_needs};  ///< what the list is, or that it is empty
inline constexpr ControlId undo_bin_row_0{"undo_bin_row_0", {arry_button, 118}, label_needs};  ///< the newest; a tap wears it
inline constexpr ControlId undo_bin_row_1{"undo_bin_row_1", {arry_button, 119}, label_needs};  ///< the next, and so on
inline constexpr ControlId undo_bin_row_2{"undo_bin_row_2", {arry_button, 120}, label_needs};
inline constexpr ControlId undo_bin_row_3{"undo_bin_row_3", {arry_button, 121}, label_needs};
inline constexpr ControlId undo_bin_row_4{"undo_bin_row_4", {arry_button, 122}, label_needs};
inline constexpr ControlId undo_bin_row_5{"undo_bin_row_5", {arry_button, 123}, label_needs};

/// Every declaration above, for the check that the scene has them.
inline constexpr std::array all_chest_controls{
    &chest_button, &opening_countdown_label, &choice_countdown_label, &comparison_panel, &new_item_card,
    &worn_item_card, &equip_button, &discard_button, &drop_rates_button, &drop_rate_panel, &drop_rate_table,
    &guarantee_label, &recycle_button, &recycle_panel, &recycle_white_switch, &recycle_green_switch,
    &recycle_blue_switch, &dry_run_button, &dry_run_panel, &dry_run_summary, &dry_run_kept, &undo_bin_button,
    &undo_bin_panel, &undo_bin_summary, &undo_bin_row_0, &undo_bin_row_1, &undo_bin_row_2, &undo_bin_row_3,
    &undo_bin_row_4, &undo_bin_row_5,
};

/// The undo bin's rows, the newest entry first.
inline constexpr std::array<const ControlId*, 6> undo_bin_rows{&undo_bin_row_0, &undo_bin_row_1, &undo_bin_row_2,
                                                                &undo_bin_row_3, &undo_bin_row_4, &undo_bin_row_5};

/// The recycle switches by colour: 0 white, 1 green, 2 blue.
inline constexpr std::array<const ControlId*, 3> recycle_switches{&recycle_white_switch, &recycle_green_switch,
                                                                   &recycle_blue_switch};

}  // namespace pq::chest
