#pragma once

#include <array>

#include "app/ids.hpp"
#include "engine/control_id.hpp"

// The controls of the skin screen: the window with its twenty slots, one skin's detail
// with its buttons, and the devour and discard panels with their rows.
namespace pq::economy::skins {

using engine::ControlId;
using engine::Needs;
using enum engine::ControlArray;

inline constexpr Needs label_needs{.texts = 1};
inline constexpr Needs row_needs{.texts = 1, .buttons = 1};  ///< what it shows; the button that acts

// --- the skin window -----------------------------------------------------------------------
inline constexpr const ControlId& skins_menu_button = app::skins_menu_button;  ///< bar entry 2; asks for the skins
inline constexpr const ControlId& skins_window = app::skins_screen;            ///< the twenty slots
inline constexpr ControlId make_skin_button{"make_skin_button", {arry_button2, 56}};  ///< makes a new skin
inline constexpr const ControlId& skin_rows = app::skin_rows;                  ///< the 20 slots
inline constexpr const ControlId& skin_slot_template = app::skin_slot_template;  ///< name, who wears it

// --- one skin's detail ---------------------------------------------------------------------
inline constexpr ControlId skin_detail_panel{
    "skin_detail_panel", {arry_button2, 57}};  ///< one skin; a tap outside closes it
inline constexpr ControlId skin_speed_label{"skin_speed_label", {arry_text, 51}, label_needs};  ///< "速度:"
inline constexpr ControlId skin_hp_label{"skin_hp_label", {arry_text, 52}, label_needs};        ///< "血量:"
inline constexpr ControlId skin_attack_label{"skin_attack_label", {arry_text, 53}, label_needs};  ///< "攻击:"
inline constexpr ControlId skin_magic_label{"skin_magic_label", {arry_text, 54}, label_needs};    ///< "法伤:"
inline constexpr ControlId skin_defence_label{
    "skin_defence_label", {arry_text, 55}, label_needs};  ///< "防御:"
inline constexpr ControlId skin_name_label{"skin_name_label", {arry_text, 56}, label_needs};  ///< the skin's name
inline constexpr ControlId skin_name_field{
    "skin_name_field", {InputField, 19}, {.inputs = 1}};  ///< a new name
inline constexpr ControlId rename_skin_button{"rename_skin_button", {arry_button2, 58}};  ///< renames the skin
inline constexpr ControlId take_off_skin_button{"take_off_skin_button", {arry_button2, 59}};  ///< takes it off
inline constexpr ControlId wear_skin_button{"wear_skin_button", {arry_button2, 60}};  ///< wears it
inline constexpr ControlId reroll_skin_button{
    "reroll_skin_button", {arry_button2, 61}};  ///< rolls its five attributes again
inline constexpr ControlId devour_skin_button{
    "devour_skin_button", {arry_button2, 62}};  ///< lists the skins it can devour
/// The five buttons that list the entries of one attribute kind for discarding, kinds 0 to 4.
inline constexpr std::array<ControlId, 5> discard_kind_buttons{{
    {"discard_speed_button", {arry_button2, 64}},
    {"discard_hp_button", {arry_button2, 65}},
    {"discard_attack_button", {arry_button2, 66}},
    {"discard_magic_button", {arry_button2, 67}},
    {"discard_defence_button", {arry_button2, 68}},
}};

// --- devouring -----------------------------------------------------------------------------
inline constexpr ControlId devour_panel{
    "devour_panel", {arry_button2, 63}};  ///< the skins to devour; a tap outside closes it
inline constexpr ControlId devour_rows{"devour_rows", {fuqinC_sz, 17}};  ///< a row per candidate
inline constexpr ControlId devour_row_template{
    "devour_row_template", {arry_image, 23}, row_needs};  ///< a candidate's name and the devour button

// --- discarding ----------------------------------------------------------------------------
inline constexpr ControlId discard_panel{
    "discard_panel", {arry_button2, 69}};  ///< entries of one kind; a tap outside closes it
inline constexpr ControlId discard_rows{"discard_rows", {fuqinC_sz, 18}};  ///< a row per entry
inline constexpr ControlId discard_row_template{
    "discard_row_template", {arry_image, 24}, row_needs};  ///< an entry and the discard button

/// Every declaration above, for the check that the scene has them.
inline constexpr auto all_skin_controls = [] {
    constexpr std::size_t singles = 24;
    std::array<const ControlId*, singles + discard_kind_buttons.size()> all{
        &skins_menu_button, &skins_window, &make_skin_button, &skin_rows, &skin_slot_template,
        &skin_detail_panel, &skin_speed_label, &skin_hp_label, &skin_attack_label, &skin_magic_label,
        &skin_defence_label, &skin_name_label, &skin_name_field, &rename_skin_button, &take_off_skin_button,
        &wear_skin_button, &reroll_skin_button, &devour_skin_button, &devour_panel, &devour_rows,
        &devour_row_template, &discard_panel, &discard_rows, &discard_row_template,
    };
    for (std::size_t k = 0; k < discard_kind_buttons.size(); ++k) all[singles + k] = &discard_kind_buttons[k];
    return all;
}();

}  // namespace pq::economy::skins
