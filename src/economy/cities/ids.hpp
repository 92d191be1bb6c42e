#pragma once

#include <array>

#include "app/ids.hpp"
#include "engine/control_id.hpp"

// The controls of the territory: its window with the region tabs, the level bands and the
// city list, one city's detail with the owner's buttons, and the founding dialog. The
// travel buttons of the first region belong to the map.
namespace pq::economy::cities {

using engine::ControlId;
using engine::Needs;
using enum engine::ControlArray;

inline constexpr Needs label_needs{.texts = 1};

// --- the territory window ------------------------------------------------------------------
inline constexpr ControlId territory_button{
    "territory_button", {arry_button, 87}};  ///< opens the territory on its first region
inline constexpr ControlId territory_window{
    "territory_window", {arry_button, 86}};  ///< the territory; a tap outside closes it
inline constexpr const ControlId& territory_tab_0 = app::territory_tab_0;  ///< Lv1-30, the hunting areas
inline constexpr const ControlId& territory_tab_1 = app::territory_tab_1;  ///< Lv31-60
inline constexpr const ControlId& territory_tab_2 = app::territory_tab_2;  ///< Lv61-90
inline constexpr const ControlId& territory_tab_3 = app::territory_tab_3;  ///< Lv91-120
inline constexpr const ControlId& territory_tab_4 = app::territory_tab_4;  ///< Lv121-150
inline constexpr const ControlId& starter_region_image = app::starter_region_image;  ///< shown on the first tab
inline constexpr const ControlId& city_region_image = app::city_region_image;  ///< shown on the other four
inline constexpr const ControlId& level_bands = app::level_bands;  ///< each button inside is a band
inline constexpr ControlId city_buttons{"city_buttons", {fuqinC_sz, 12}};  ///< a button per city of the band
inline constexpr ControlId city_button_template{
    "city_button_template", {arry_button2, 14}, label_needs};  ///< one city: its name

// --- founding ------------------------------------------------------------------------------
inline constexpr ControlId found_city_button{
    "found_city_button", {arry_button2, 11}};  ///< opens the founding dialog
inline constexpr ControlId found_city_dialog{
    "found_city_dialog", {arry_button2, 12}};  ///< the new city's name; a tap outside closes it
inline constexpr ControlId city_name_field{
    "city_name_field", {InputField, 15}, {.inputs = 1}};  ///< the new city's name
inline constexpr ControlId found_button{
    "found_button", {arry_button2, 13}, {.texts = 1}};  ///< founds the city in the band shown, once confirmed

// --- one city's detail ---------------------------------------------------------------------
inline constexpr ControlId city_detail_panel{
    "city_detail_panel", {arry_button2, 15}};  ///< one city; a tap outside closes it
inline constexpr ControlId city_name_label{"city_name_label", {arry_text, 31}, label_needs};  ///< the city
inline constexpr ControlId city_bonus_0_label{
    "city_bonus_0_label", {arry_text, 32}, label_needs};  ///< the first bonus, in percent
inline constexpr ControlId city_bonus_1_label{
    "city_bonus_1_label", {arry_text, 33}, label_needs};  ///< the second bonus, in percent
inline constexpr ControlId city_bonus_2_label{
    "city_bonus_2_label", {arry_text, 34}, label_needs};  ///< the third bonus, in percent
inline constexpr ControlId city_owner_label{"city_owner_label", {arry_text, 35}, label_needs};  ///< who owns it
inline constexpr ControlId city_toll_label{"city_toll_label", {arry_text, 36}, label_needs};  ///< the toll to enter
inline constexpr ControlId city_toll_waiting_label{
    "city_toll_waiting_label", {arry_text, 37}, label_needs};  ///< tolls paid and not yet collected
inline constexpr ControlId toll_field{"toll_field", {InputField, 16}, {.inputs = 1}};  ///< a new toll
inline constexpr ControlId set_toll_button{"set_toll_button", {arry_button2, 16}};  ///< sets the toll typed
inline constexpr ControlId enter_city_button{"enter_city_button", {arry_button2, 17}};  ///< enters, paying the toll
inline constexpr ControlId collect_toll_button{
    "collect_toll_button", {arry_button2, 18}};  ///< the owner collects the tolls
inline constexpr ControlId reroll_bonus_button{
    "reroll_bonus_button", {arry_button2, 20}};  ///< rerolls the three bonuses
inline constexpr ControlId upgrade_city_button{"upgrade_city_button", {arry_button2, 21}};  ///< upgrades the city

/// Every declaration above, for the check that the scene has them.
inline constexpr std::array all_city_controls{
    &territory_button, &territory_window, &territory_tab_0, &territory_tab_1, &territory_tab_2,
    &territory_tab_3, &territory_tab_4, &starter_region_image, &city_region_image, &level_bands,
    &city_buttons, &city_button_template, &found_city_button, &found_city_dialog, &city_name_field,
    &found_button, &city_detail_panel, &city_name_label, &city_bonus_0_label, &city_bonus_1_label,
    &city_bonus_2_label, &city_owner_label, &city_toll_label, &city_toll_waiting_label, &toll_field,
    &set_toll_button, &enter_city_button, &collect_toll_button, &reroll_bonus_button, &upgrade_city_button,
};

}  // namespace pq::economy::cities
