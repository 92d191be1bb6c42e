#pragma once

#include <array>

#include "engine/control_id.hpp"

// The controls the presentation layer touches.
namespace pq::ui::ids {

using engine::ControlArray;
using engine::ControlId;
using engine::Needs;

// --- floating notices ---------------------------------------------------------------------
inline constexpr ControlId notice_template{"notice_template", {ControlArray::arry_text, 0}, {.texts = 2}};  ///< copied for every notice: own text, then the message label
inline constexpr ControlId notice_container{"notice_container", {ControlArray::fuqinC_sz, 0}};           ///< the notices rise inside it

// --- menu bar: the five entries, each with background (image 0), icon (image 1), caption (text 0)
inline constexpr Needs bar_button_needs{.texts = 1, .images = 2};
inline constexpr ControlId menu_backpack{"menu_backpack", {ControlArray::arry_button, 13}, bar_button_needs};      ///< bar entry 0, 背包
inline constexpr ControlId menu_dungeon{"menu_dungeon", {ControlArray::arry_button2, 6}, bar_button_needs};        ///< bar entry 1, 副本
inline constexpr ControlId menu_skins{"menu_skins", {ControlArray::arry_button2, 54}, bar_button_needs};           ///< bar entry 2, 皮肤
inline constexpr ControlId menu_artifacts{"menu_artifacts", {ControlArray::arry_button2, 32}, bar_button_needs};   ///< bar entry 3, 神器
inline constexpr ControlId menu_heroes{"menu_heroes", {ControlArray::arry_button3, 58}, bar_button_needs};         ///< bar entry 4, 角色

// --- the panels the bar closes, and the one more its close buttons reach --------------------
inline constexpr ControlId items_panel{"items_panel", {ControlArray::arry_button2, 2}};             ///< the backpack's item page; closed by any bar entry
inline constexpr ControlId equipment_panel{"equipment_panel", {ControlArray::arry_button, 12}};       ///< the backpack's equipment page, opened by bar entry 0
inline constexpr ControlId dungeon_panel{"dungeon_panel", {ControlArray::arry_button2, 7}};         ///< the challenge panel, opened by bar entry 1
inline constexpr ControlId skins_panel{"skins_panel", {ControlArray::arry_button2, 53}};            ///< the skin window
inline constexpr ControlId artifacts_panel{"artifacts_panel", {ControlArray::arry_button2, 33}};    ///< the divine artifacts panel
inline constexpr ControlId heroes_panel{"heroes_panel", {ControlArray::arry_button3, 59}};          ///< the roster, opened by bar entry 4
inline constexpr ControlId rebirth_panel{"rebirth_panel", {ControlArray::arry_button3, 0}};         ///< the rebirth panel: not a bar panel, but its close button resets the bar too

// --- close buttons: each resets the bar and hides one panel ---------------------------------
inline constexpr ControlId close_rebirth{"close_rebirth", {ControlArray::arry_button3, 62}};        ///< hides rebirth_panel
inline constexpr ControlId close_heroes{"close_heroes", {ControlArray::arry_button3, 60}};          ///< hides heroes_panel
inline constexpr ControlId close_artifacts{"close_artifacts", {ControlArray::arry_button3, 57}};    ///< hides artifacts_panel
inline constexpr ControlId close_skins{"close_skins", {ControlArray::arry_button3, 56}};            ///< hides skins_panel
inline constexpr ControlId close_dungeon{"close_dungeon", {ControlArray::arry_button3, 55}};        ///< hides dungeon_panel
inline constexpr ControlId close_items{"close_items", {ControlArray::arry_button3, 54}};            ///< hides items_panel
inline constexpr ControlId close_equipment{"close_equipment", {ControlArray::arry_button3, 53}};      ///< hides equipment_panel

// --- the equipment page's two tabs, painted when bar entry 0 opens -------------------------------
inline constexpr ControlId equipment_tab_hero{"equipment_tab_hero", {ControlArray::arry_button, 88}, {.texts = 1, .images = 1}};  ///< the heroes' gear; painted chosen
inline constexpr ControlId equipment_tab_pet{"equipment_tab_pet", {ControlArray::arry_button, 89}, {.texts = 1, .images = 1}};          ///< the pet's gear; painted not chosen

/// Every declaration above, for the check that the scene has them.
inline constexpr std::array all{
    &notice_template, &notice_container,
    &menu_backpack,   &menu_dungeon,    &menu_skins,      &menu_artifacts, &menu_heroes,
    &items_panel,     &equipment_panel,  &dungeon_panel,   &skins_panel,    &artifacts_panel, &heroes_panel, &rebirth_panel,
    &close_rebirth,   &close_heroes,    &close_artifacts, &close_skins,    &close_dungeon,   &close_items,   &close_equipment,
    &equipment_tab_hero, &equipment_tab_pet,
};

}  // namespace pq::ui::ids
