#pragma once

#include <array>

#include "app/ids.hpp"
#include "engine/control_id.hpp"
#include "ui/ids.hpp"

// The controls of the mines-and-fields window: the window with its two views and the
// field buttons, the twenty slots, and one slot's detail with its three buttons.
namespace pq::economy::mines {

using engine::ControlId;
using engine::Needs;
using enum engine::ControlArray;

inline constexpr Needs label_needs{.texts = 1};

// --- the window ----------------------------------------------------------------------------
inline constexpr const ControlId& mines_button = app::mines_button;  ///< opens the window on field 1
inline constexpr ControlId mines_window{
    "mines_window", {arry_button2, 47}};  ///< mines and fields; a tap outside closes it
inline constexpr ControlId mine_view_button{
    "mine_view_button", {arry_button2, 77}, app::tab_needs};  ///< shows the mines; painted chosen while they show
inline constexpr const ControlId& field_rows = app::field_rows;  ///< the 80 field buttons, "灵田1".. "灵田80"
inline constexpr const ControlId& field_button_template = app::field_button_template;  ///< painted chosen or not
inline constexpr const ControlId& mine_rows = app::mine_rows;  ///< the 20 slots of the view shown
inline constexpr const ControlId& mine_slot_template = app::mine_slot_template;  ///< kind, name
inline constexpr const ControlId& challenge_panel = ui::ids::dungeon_panel;  ///< closed when a fight for a slot starts

// --- one slot's detail ---------------------------------------------------------------------
inline constexpr ControlId slot_detail_panel{
    "slot_detail_panel", {arry_button2, 49}};  ///< one slot; a tap outside closes it
inline constexpr ControlId slot_kind_label{"slot_kind_label", {arry_text, 46}, label_needs};  ///< "矿详情:" and the kind
inline constexpr ControlId slot_finder_label{
    "slot_finder_label", {arry_text, 47}, label_needs};  ///< "发现者:" who found it
inline constexpr ControlId slot_holder_label{
    "slot_holder_label", {arry_text, 48}, label_needs};  ///< "占领者:" who holds it
inline constexpr ControlId slot_ripening_label{
    "slot_ripening_label", {arry_text, 49}, label_needs};  ///< "成熟剩余时间:" until it can be harvested
inline constexpr ControlId slot_cooldown_label{
    "slot_cooldown_label", {arry_text, 50}, label_needs};  ///< "发起占领冷却:" until it can be fought for
inline constexpr ControlId search_slot_button{
    "search_slot_button", {arry_button2, 50}, {.texts = 1}};  ///< searches a held slot, develops an empty field slot
inline constexpr ControlId occupy_slot_button{
    "occupy_slot_button", {arry_button2, 51}};  ///< fights the holder for the slot
inline constexpr ControlId harvest_slot_button{
    "harvest_slot_button", {arry_button2, 52}};  ///< harvests a matured slot

/// Every declaration above, for the check that the scene has them.
inline constexpr std::array all_mine_controls{
    &mines_button, &mines_window, &mine_view_button, &field_rows, &field_button_template, &mine_rows,
    &mine_slot_template, &challenge_panel, &slot_detail_panel, &slot_kind_label, &slot_finder_label,
    &slot_holder_label, &slot_ripening_label, &slot_cooldown_label, &search_slot_button,
    &occupy_slot_button, &harvest_slot_button,
};

}  // namespace pq::economy::mines
