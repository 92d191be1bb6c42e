#pragma once

#include <array>

#include "app/ids.hpp"
#include "engine/control_id.hpp"
#include "heroes/ids.hpp"

// The controls of the relic screens. Sections, in order: the immortal swords, the magic
// treasures and their detail, the impressions, the divine artifacts and their battles.
// The sword upgrade buttons, the element buttons and the chest count sit in ids.hpp.
namespace pq::heroes {

inline constexpr Needs sword_row_needs{.texts = 2, .buttons = 1};  ///< name, progress; the view button

// --- the immortal swords ---------------------------------------------------------------------
inline constexpr ControlId swords_button{"swords_button", {arry_button3, 33}};  ///< opens the swords
inline constexpr ControlId sword_panel{"sword_panel", {arry_button3, 34}};      ///< the five swords; closed by its button
inline constexpr ControlId sword_close_button{"sword_close_button", {arry_button3, 35}};  ///< closes the swords
inline constexpr ControlId sword_picture{
    "sword_picture", {arry_image, 35}, {.texts = 1, .images = 1}};  ///< the sword viewed; its name and level
inline constexpr ControlId sword_0_row{"sword_0_row", {arry_image, 30}, sword_row_needs};  ///< 轩辕剑
inline constexpr ControlId sword_1_row{"sword_1_row", {arry_image, 31}, sword_row_needs};  ///< 赤霄剑
inline constexpr ControlId sword_2_row{"sword_2_row", {arry_image, 32}, sword_row_needs};  ///< 太阿剑
inline constexpr ControlId sword_3_row{"sword_3_row", {arry_image, 33}, sword_row_needs};  ///< 七星龙渊剑
inline constexpr ControlId sword_4_row{"sword_4_row", {arry_image, 34}, sword_row_needs};  ///< 纯钧剑
inline constexpr ControlId sword_stat_0{"sword_stat_0", {arry_text, 101}, label_needs};  ///< attack: level x 6
inline constexpr ControlId sword_stat_1{"sword_stat_1", {arry_text, 102}, label_needs};  ///< health: level x 50
inline constexpr ControlId sword_stat_2{"sword_stat_2", {arry_text, 103}, label_needs};  ///< spell damage: level x 4
inline constexpr ControlId sword_stat_3{"sword_stat_3", {arry_text, 104}, label_needs};  ///< defence: level x 4
inline constexpr ControlId sword_stat_4{"sword_stat_4", {arry_text, 105}, label_needs};  ///< speed: level x 2
inline constexpr ControlId sword_bonus_caption{
    "sword_bonus_caption", {arry_text, 106}, label_needs};  ///< the attribute the sword raises
inline constexpr ControlId sword_bonus_label{"sword_bonus_label", {arry_text, 107}, label_needs};  ///< stars as a percent

// --- the magic treasures ---------------------------------------------------------------------
inline constexpr ControlId treasures_button{
    "treasures_button", {arry_button3, 6}};  ///< opens the treasures and asks for the chest's progress
inline constexpr ControlId treasure_panel{
    "treasure_panel", {arry_button3, 5}};  ///< the octagon; a tap outside closes it and stops the chest's autoplay
inline constexpr ControlId chest_progress{
    "chest_progress", {arry_image, 27}, {.texts = 1, .images = 2}};  ///< progress and level; the bar, its fill
inline constexpr ControlId treasure_detail_panel{
    "treasure_detail_panel", {arry_button3, 11}};  ///< one treasure; a tap closes it
inline constexpr ControlId treasure_detail{
    "treasure_detail", {arry_text, 85}, {.texts = 11}};  ///< caption, header, five statistics, four effects

// --- the impressions -------------------------------------------------------------------------
inline constexpr ControlId impressions_button{
    "impressions_button", {arry_button3, 41}};  ///< opens the impressions and asks for them
inline constexpr ControlId impression_panel{
    "impression_panel", {arry_button3, 44}};  ///< the four bonuses and the draws; a tap outside closes
inline constexpr ControlId impression_0_label{"impression_0_label", {arry_text, 109}, label_needs};  ///< first bonus
inline constexpr ControlId impression_1_label{"impression_1_label", {arry_text, 110}, label_needs};  ///< second bonus
inline constexpr ControlId impression_2_label{"impression_2_label", {arry_text, 111}, label_needs};  ///< third bonus
inline constexpr ControlId impression_3_label{"impression_3_label", {arry_text, 112}, label_needs};  ///< fourth bonus
inline constexpr ControlId silver_chest_label{
    "silver_chest_label", {arry_text, 113}, label_needs};  ///< how many silver chests are held
inline constexpr ControlId single_draw_button{"single_draw_button", {arry_button3, 42}};  ///< draws once
inline constexpr ControlId ten_draws_button{"ten_draws_button", {arry_button3, 43}};     ///< draws ten times

// --- the divine artifacts --------------------------------------------------------------------
inline constexpr const ControlId& artifact_panel = app::artifacts_screen;  ///< the 39 artifacts, bar entry 3
inline constexpr const ControlId& artifact_rows = app::artifact_rows;      ///< the 39 artifact buttons
inline constexpr ControlId artifact_bonus_label{
    "artifact_bonus_label", {arry_text, 42}, label_needs};  ///< what the artifact asked about gives
inline constexpr ControlId artifact_recipe{
    "artifact_recipe", {arry_text, 43}, {.texts = 4}};  ///< caption; two ingredients and the material
inline constexpr ControlId artifact_battle_button{
    "artifact_battle_button", {arry_button2, 39}};  ///< opens the artifact's battles
inline constexpr ControlId artifact_battle_panel{
    "artifact_battle_panel", {arry_button2, 38}};  ///< the three difficulties; a tap outside closes
inline constexpr ControlId battles_left_label{"battles_left_label", {arry_text, 44}, label_needs};  ///< battles left
inline constexpr ControlId drop_dungeon_label{
    "drop_dungeon_label", {arry_text, 45}, label_needs};  ///< the dungeon that drops the artifact
inline constexpr ControlId easy_battle_button{"easy_battle_button", {arry_button2, 35}};      ///< fights at difficulty 0
inline constexpr ControlId normal_battle_button{"normal_battle_button", {arry_button2, 36}};  ///< fights at difficulty 1
inline constexpr ControlId hard_battle_button{"hard_battle_button", {arry_button2, 37}};      ///< fights at difficulty 2
inline constexpr ControlId combine_button{
    "combine_button", {arry_button2, 40}};  ///< combines the artifact from its ingredients

/// Every declaration above, for the check that the scene has them.
inline constexpr std::array all_relic_controls{
    &swords_button, &sword_panel, &sword_close_button, &sword_picture, &sword_0_row, &sword_1_row, &sword_2_row,
    &sword_3_row, &sword_4_row, &sword_stat_0, &sword_stat_1, &sword_stat_2, &sword_stat_3, &sword_stat_4,
    &sword_bonus_caption, &sword_bonus_label, &treasures_button, &treasure_panel, &chest_progress,
    &treasure_detail_panel, &treasure_detail, &impressions_button, &impression_panel, &impression_0_label,
    &impression_1_label, &impression_2_label, &impression_3_label, &silver_chest_label, &single_draw_button,
    &ten_draws_button, &artifact_panel, &artifact_rows, &artifact_bonus_label, &artifact_recipe,
    &artifact_battle_button, &artifact_battle_panel, &battles_left_label, &drop_dungeon_label, &easy_battle_button,
    &normal_battle_button, &hard_battle_button, &combine_button,
};

/// The five sword rows, in sword order.
inline constexpr std::array<const ControlId*, 5> sword_rows{&sword_0_row, &sword_1_row, &sword_2_row, &sword_3_row,
                                                             &sword_4_row};
/// The sword's five statistic labels, in the order the panel lists them.
inline constexpr std::array<const ControlId*, 5> sword_stats{&sword_stat_0, &sword_stat_1, &sword_stat_2,
                                                              &sword_stat_3, &sword_stat_4};
/// The four impression bonuses.
inline constexpr std::array<const ControlId*, 4> impression_labels{&impression_0_label, &impression_1_label,
                                                                    &impression_2_label, &impression_3_label};
/// The three difficulty buttons, difficulty 0 to 2.
inline constexpr std::array<const ControlId*, 3> battle_buttons{&easy_battle_button, &normal_battle_button,
                                                                 &hard_battle_button};

}  // namespace pq::heroes
