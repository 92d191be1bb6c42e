#pragma once

#include <array>

#include "app/ids.hpp"
#include "engine/control_id.hpp"
#include "heroes/ids.hpp"
#include "ui/ids.hpp"

// The controls of the battlefield, the battle modes, the map and the rooms. Sections, in
// order: the battlefield, the challenge panel, the lord, the expedition, the secret realm,
// rebirth and its battle settings, travel, the demon caves and their rooms, our own panels
// (the battle log, the pace, the while-you-were-away summary).
namespace pq::battle {

using engine::ControlId;
using engine::Needs;
using enum engine::ControlArray;

inline constexpr Needs label_needs{.texts = 1};
inline constexpr Needs caption_needs{.texts = 1};
inline constexpr Needs seat_needs{.texts = 1, .images = 3};  ///< name; backing, bar, bar fill

// --- the battlefield -------------------------------------------------------------------------
inline constexpr ControlId battlefield{
    "battlefield", {arry_image, 4}, {.images = 1}};  ///< the fighters' ground; hidden while in a room
inline constexpr const ControlId& attribute_sheet = heroes::attribute_sheet;  ///< label 13 the experience

// --- the challenge panel ---------------------------------------------------------------------
inline constexpr const ControlId& challenge_panel = ui::ids::dungeon_panel;  ///< bar entry 1 opens it
inline constexpr ControlId boss_countdown_label{
    "boss_countdown_label", {arry_text, 29}, label_needs};  ///< "世界boss进入倒计时:" and the countdown
inline constexpr ControlId boss_level_label{
    "boss_level_label", {arry_text, 30}, label_needs};  ///< "世界Boss:Lv" and the boss's level
inline constexpr ControlId sky_city_floor_label{
    "sky_city_floor_label", {arry_text, 73}, label_needs};  ///< "天空之城 第" floor "层"
inline constexpr ControlId sky_city_bonus_label{
    "sky_city_bonus_label", {arry_text, 74}, label_needs};  ///< the sky city's experience bonus
inline constexpr ControlId tower_floor_label{
    "tower_floor_label", {arry_text, 86}, label_needs};  ///< "宝箱第" floor "层"
inline constexpr ControlId achievement_boost_label{
    "achievement_boost_label", {arry_text, 108}, label_needs};  ///< "成就增幅+" and the boost
inline constexpr ControlId world_boss_button{
    "world_boss_button", {arry_button2, 8}};  ///< fights the world boss
inline constexpr const ControlId& sky_battle_button = app::sky_battle_button;      ///< fights the sky city
inline constexpr const ControlId& boost_battle_button = app::boost_battle_button;  ///< the boost battle
inline constexpr ControlId tower_battle_button{
    "tower_battle_button", {arry_button3, 17}};  ///< fights the treasure tower

// --- the lord --------------------------------------------------------------------------------
inline constexpr ControlId lord_button{"lord_button", {arry_button4, 15}};  ///< opens the lord panel
inline constexpr ControlId lord_panel{"lord_panel", {arry_button4, 16}};    ///< the lord; a tap outside closes it
inline constexpr ControlId lord_label{
    "lord_label", {arry_text, 120}, label_needs};  ///< "当前领主:" the lord, then the stage
inline constexpr ControlId fight_lord_button{"fight_lord_button", {arry_button4, 17}};  ///< fights the lord

// --- the expedition --------------------------------------------------------------------------
inline constexpr ControlId expedition_button{
    "expedition_button", {arry_button4, 7}};  ///< opens the expedition panel
inline constexpr ControlId expedition_panel{
    "expedition_panel", {arry_button4, 8}};  ///< the tower of floors; a tap outside closes it
inline constexpr ControlId expedition_floor_label{
    "expedition_floor_label", {arry_text, 118}, label_needs};  ///< "燃烧的远征 第" floor "层"
inline constexpr ControlId expedition_text_label{
    "expedition_text_label", {arry_text, 119}, label_needs};  ///< the server's text about the floor
inline constexpr ControlId expedition_effects{
    "expedition_effects", {fuqinC_sz, 25}, {.texts = 15, .images = 15}};  ///< the 15 rows of active effects
inline constexpr ControlId fight_expedition_button{
    "fight_expedition_button", {arry_button4, 9}};  ///< fights the floor
inline constexpr ControlId reset_expedition_button{
    "reset_expedition_button", {arry_button4, 14}};  ///< starts the tower again
inline constexpr ControlId effect_choice_panel{
    "effect_choice_panel", {arry_button4, 13}};  ///< three effects to choose from; a tap outside closes it
inline constexpr ControlId effect_choice_0_button{
    "effect_choice_0_button", {arry_button4, 10}, caption_needs};  ///< takes the first effect offered
inline constexpr ControlId effect_choice_1_button{
    "effect_choice_1_button", {arry_button4, 11}, caption_needs};  ///< takes the second effect offered
inline constexpr ControlId effect_choice_2_button{
    "effect_choice_2_button", {arry_button4, 12}, caption_needs};  ///< takes the third effect offered
inline constexpr const ControlId& refresh_effects_button = app::expedition_buff_button;  ///< a new offer

// --- the secret realm ------------------------------------------------------------------------
inline constexpr const ControlId& secret_realm_button = app::secret_realm_button;  ///< opens the realm
inline constexpr ControlId secret_realm_panel{
    "secret_realm_panel", {arry_button2, 92}};  ///< the realm's floor and bonus; a tap outside closes it
inline constexpr ControlId realm_floor_label{
    "realm_floor_label", {arry_text, 72}, label_needs};  ///< "秘境第" floor "层"
inline constexpr ControlId realm_health_label{"realm_health_label", {arry_text, 67}, label_needs};    ///< 血量
inline constexpr ControlId realm_speed_label{"realm_speed_label", {arry_text, 68}, label_needs};      ///< 速度
inline constexpr ControlId realm_attack_label{"realm_attack_label", {arry_text, 69}, label_needs};    ///< 攻击
inline constexpr ControlId realm_magic_label{"realm_magic_label", {arry_text, 70}, label_needs};      ///< 法伤
inline constexpr ControlId realm_defence_label{"realm_defence_label", {arry_text, 71}, label_needs};  ///< 防御
inline constexpr ControlId fight_realm_button{"fight_realm_button", {arry_button2, 93}};  ///< fights the floor

// --- rebirth and its battle settings ---------------------------------------------------------
inline constexpr const ControlId& rebirth_button = app::rebirth_button;  ///< asks for the rebirth bonus
inline constexpr ControlId rebirth_panel{
    "rebirth_panel", {arry_button3, 0}};  ///< the rebirth; a tap outside closes it
inline constexpr ControlId rebirth_bonus_label{
    "rebirth_bonus_label", {arry_text, 81}, label_needs};  ///< "转生:+" and the bonus
inline constexpr ControlId rebirth_confirm_button{
    "rebirth_confirm_button", {arry_button3, 2}};  ///< is reborn
inline constexpr ControlId rebirth_battle_button{
    "rebirth_battle_button", {arry_button3, 15}};  ///< opens the rebirth-battle settings
inline constexpr ControlId rebirth_battle_panel{
    "rebirth_battle_panel", {arry_button3, 14}};  ///< the five settings; a tap outside closes it
inline constexpr ControlId rebirth_setting_0{"rebirth_setting_0", {InputField, 22}, {.inputs = 1}};  ///< setting 1
inline constexpr ControlId rebirth_setting_1{"rebirth_setting_1", {InputField, 23}, {.inputs = 1}};  ///< setting 2
inline constexpr ControlId rebirth_setting_2{"rebirth_setting_2", {InputField, 24}, {.inputs = 1}};  ///< setting 3
inline constexpr ControlId rebirth_setting_3{"rebirth_setting_3", {InputField, 25}, {.inputs = 1}};  ///< setting 4
inline constexpr ControlId rebirth_setting_4{"rebirth_setting_4", {InputField, 26}, {.inputs = 1}};  ///< setting 5
inline constexpr ControlId save_rebirth_battle_button{
    "save_rebirth_battle_button", {arry_button3, 16}};  ///< sends the five settings

// --- travel ----------------------------------------------------------------------------------
inline constexpr ControlId hunting_area_label{
    "hunting_area_label", {arry_text, 9}, label_needs};  ///< the hunting area the player fights in
inline constexpr ControlId territory_window{
    "territory_window", {arry_button, 86}};  ///< the territory; a confirmed move closes it
inline constexpr ControlId travel_0_button{"travel_0_button", {arry_button, 81}};  ///< moves to area 0
inline constexpr ControlId travel_1_button{"travel_1_button", {arry_button, 82}};  ///< moves to area 1
inline constexpr ControlId travel_2_button{"travel_2_button", {arry_button, 83}};  ///< moves to area 2
inline constexpr ControlId travel_3_button{"travel_3_button", {arry_button, 84}};  ///< moves to area 3
inline constexpr ControlId travel_4_button{"travel_4_button", {arry_button, 85}};  ///< moves to area 4
inline constexpr ControlId travel_5_button{"travel_5_button", {arry_button, 90}};  ///< moves to area 5
inline constexpr ControlId area_rows{"area_rows", {fuqinC_sz, 27}};  ///< a button for each area past the six
inline constexpr ControlId area_button_template{
    "area_button_template", {arry_button, 124}, caption_needs};  ///< one area's button, copied into area_rows
inline constexpr ControlId auto_travel_button{
    "auto_travel_button", {arry_button, 125}, caption_needs};  ///< switches "自动前往更高区域" on and off
inline constexpr ControlId territory_button{
    "territory_button", {arry_button, 87}, caption_needs};  ///< opens the territory; lit when an area is outgrown

// --- the demon caves and their rooms ---------------------------------------------------------
inline constexpr const ControlId& tier_rows = app::room_tier_rows;  ///< the 20 tier buttons
inline constexpr ControlId cave_title_label{
    "cave_title_label", {arry_text, 5}, label_needs};  ///< the tier whose rooms are listed
inline constexpr ControlId room_rows{"room_rows", {fuqinC_sz, 1}};  ///< a row per room of the tier
inline constexpr ControlId room_row_template{
    "room_row_template", {arry_image, 2}, {.texts = 1, .buttons = 1}};  ///< the room; button 0 views it
inline constexpr ControlId room_dialog{
    "room_dialog", {arry_button, 2}};  ///< one room's details; a tap outside closes it
inline constexpr ControlId room_title_label{
    "room_title_label", {arry_text, 1}, label_needs};  ///< the room's title, in a random colour and size
inline constexpr ControlId room_text_label{"room_text_label", {arry_text, 10}, label_needs};  ///< the room's text
inline constexpr ControlId room_message_field{
    "room_message_field", {InputField, 5}, {.inputs = 1}};  ///< sent as typed when entering
inline constexpr ControlId enter_room_button{"enter_room_button", {arry_button, 3}};  ///< enters the room
inline constexpr ControlId room_view{
    "room_view", {arry_image, 3}};  ///< the room entered, in place of the battlefield
inline constexpr ControlId leave_room_button{
    "leave_room_button", {arry_button, 11}};  ///< back from the room to the battlefield
// The six places of a room: the first for the first occupant the server lists, then five seats.
inline constexpr ControlId room_seat_0{"room_seat_0", {arry_button, 4}, seat_needs};  ///< the first occupant
inline constexpr ControlId room_seat_1{"room_seat_1", {arry_button, 5}, seat_needs};  ///< seat 1
inline constexpr ControlId room_seat_2{"room_seat_2", {arry_button, 6}, seat_needs};  ///< seat 2
inline constexpr ControlId room_seat_3{"room_seat_3", {arry_button, 7}, seat_needs};  ///< seat 3
inline constexpr ControlId room_seat_4{"room_seat_4", {arry_button, 8}, seat_needs};  ///< seat 4
inline constexpr ControlId room_seat_5{"room_seat_5", {arry_button, 9}, seat_needs};  ///< seat 5

// --- our own panels: the battle log, the pace, the while-you-were-away summary --------------
inline constexpr ControlId battle_log_button{
    "battle_log_button", {arry_button, 10}};  ///< on the battlefield: opens the battle log
inline constexpr ControlId battle_log_panel{
    "battle_log_panel", {arry_button, 14}};  ///< the last battles, action by action; a tap outside closes it
inline constexpr ControlId battle_log_lines{"battle_log_lines", {fuqinC_sz, 4}};  ///< a row per line, rebuilt on opening
inline constexpr ControlId battle_log_line_template{
    "battle_log_line_template", {arry_text, 2}, label_needs};  ///< one line of the battle log
inline constexpr ControlId pace_button{
    "pace_button", {arry_button, 15}, caption_needs};  ///< on the battlefield: the idle pace, 1×, 2× or 4×
inline constexpr ControlId away_panel{
    "away_panel", {arry_button, 16}};  ///< what idle hunting gave while away; a tap outside closes it
inline constexpr ControlId away_label{"away_label", {arry_text, 3}, label_needs};  ///< time, battles, rewards

/// Every declaration above, for the check that the scene has them.
inline constexpr std::array all_battle_controls{
    &battlefield, &attribute_sheet, &challenge_panel, &boss_countdown_label, &boss_level_label,
    &sky_city_floor_label, &sky_city_bonus_label, &tower_floor_label, &achievement_boost_label,
    &world_boss_button, &sky_battle_button, &boost_battle_button, &tower_battle_button, &lord_button, &lord_panel,
    &lord_label, &fight_lord_button, &expedition_button, &expedition_panel, &expedition_floor_label,
    &expedition_text_label, &expedition_effects, &fight_expedition_button, &reset_expedition_button,
    &effect_choice_panel, &effect_choice_0_button, &effect_choice_1_button, &effect_choice_2_button,
    &refresh_effects_button, &secret_realm_button, &secret_realm_panel, &realm_floor_label, &realm_health_label,
    &realm_speed_label, &realm_attack_label, &realm_magic_label, &realm_defence_label, &fight_realm_button,
    &rebirth_button, &rebirth_panel, &rebirth_bonus_label, &rebirth_confirm_button, &rebirth_battle_button,
    &rebirth_battle_panel, &rebirth_setting_0, &rebirth_setting_1, &rebirth_setting_2, &rebirth_setting_3,
    &rebirth_setting_4, &save_rebirth_battle_button, &hunting_area_label, &territory_window, &travel_0_button,
    &travel_1_button, &travel_2_button, &travel_3_button, &travel_4_button, &travel_5_button, &area_rows,
    &area_button_template, &auto_travel_button, &territory_button, &tier_rows,
    &cave_title_label, &room_rows, &room_row_template, &room_dialog, &room_title_label, &room_text_label,
    &room_message_field, &enter_room_button, &room_view, &leave_room_button, &room_seat_0, &room_seat_1,
    &room_seat_2, &room_seat_3, &room_seat_4, &room_seat_5, &battle_log_button, &battle_log_panel, &battle_log_lines,
    &battle_log_line_template, &pace_button, &away_panel, &away_label,
};

}  // namespace pq::battle
