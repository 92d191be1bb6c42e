#pragma once

#include <array>
#include <string_view>

#include "engine/control_id.hpp"
#include "ui/ids.hpp"

// The controls of the game screen that start-up, signing in, the preferences, the consent
// dialog and the outside services touch, and the templates and containers start-up fills.
// Each feature declares the controls of its own screens in its folder.
namespace pq::app {

using engine::ControlId;
using engine::Needs;
using enum engine::ControlArray;

inline constexpr Needs tab_needs{.texts = 1, .images = 1};          ///< painted chosen or not: image 0, label 0
inline constexpr Needs setting_needs{.texts = 1, .inputs = 1};     ///< caption (names the field); value
inline constexpr Needs hero_row_needs{.texts = 5, .images = 2, .buttons = 3};  ///< name..line-up caption
inline constexpr Needs fighter_needs{.texts = 1, .images = 7};      ///< name; figure, bar, effect layer

// --- screens ---------------------------------------------------------------------------------
inline constexpr ControlId game_panel{"game_panel", {arry_image, 0}};  ///< the game screen; shown on sign-in
inline constexpr ControlId sign_in_panel{"sign_in_panel", {arry_image, 1}};  ///< the sign-in screen

// --- sign-in ---------------------------------------------------------------------------------
inline constexpr ControlId account_field{"account_field", {InputField, 0}};  ///< account; read-only in store regions
inline constexpr ControlId password_field{"password_field", {InputField, 1}};  ///< password
inline constexpr ControlId sign_in_button{"sign_in_button", {arry_button, 1}};  ///< sends the sign-in
inline constexpr ControlId register_button{"register_button", {arry_button, 0}};  ///< sends the registration
inline constexpr ControlId store_quit_button{
    "store_quit_button", {arry_button3, 18}};  ///< quits; shown when the store refuses

// --- the eight region buttons, regions 0 to 7 in this order; the chosen one is painted dark ---
inline constexpr ControlId region_0_button{"region_0_button", {arry_button2, 72}, tab_needs};  ///< region 0
inline constexpr ControlId region_1_button{"region_1_button", {arry_button2, 73}, tab_needs};  ///< region 1
inline constexpr ControlId region_2_button{"region_2_button", {arry_button2, 82}, tab_needs};  ///< region 2
inline constexpr ControlId region_3_button{"region_3_button", {arry_button3, 25}, tab_needs};  ///< region 3
inline constexpr ControlId region_4_button{"region_4_button", {arry_button3, 26}, tab_needs};  ///< region 4
inline constexpr ControlId region_5_button{
    "region_5_button", {arry_button3, 27}, tab_needs};  ///< region 5, a store region
inline constexpr ControlId region_6_button{
    "region_6_button", {arry_button3, 32}, tab_needs};  ///< region 6, a store region
inline constexpr ControlId region_7_button{
    "region_7_button", {arry_button3, 38}, tab_needs};  ///< region 7, a store region

// --- account changes and sign-out ------------------------------------------------------------
inline constexpr ControlId player_panel{
    "player_panel", {arry_image, 6}, {.texts = 1}};  ///< the attribute sheet; label 0 the name
inline constexpr ControlId account_panel_button{
    "account_panel_button", {arry_button, 65}};  ///< opens the account panel
inline constexpr ControlId account_panel{
    "account_panel", {arry_button, 66}};  ///< rename and changes; a tap outside closes
inline constexpr ControlId new_name_field{"new_name_field", {InputField, 8}};  ///< the new display name
inline constexpr ControlId rename_button{"rename_button", {arry_button, 67}};  ///< sends the new display name
inline constexpr ControlId new_password_field{"new_password_field", {InputField, 12}};  ///< the new password
inline constexpr ControlId change_password_button{
    "change_password_button", {arry_button, 115}};  ///< sends the new password
inline constexpr ControlId new_account_field{"new_account_field", {InputField, 18}};  ///< the new account name
inline constexpr ControlId change_account_button{
    "change_account_button", {arry_button2, 30}};  ///< sends the new account name
inline constexpr ControlId sign_out_button{"sign_out_button", {arry_button3, 31}};  ///< back to the sign-in screen

// --- features unlocked by level (the skins and artifacts entries are on the menu bar) --------
inline constexpr ControlId mines_button{"mines_button", {arry_button2, 46}};  ///< mines and fields, from level 30
inline constexpr ControlId secret_realm_button{
    "secret_realm_button", {arry_button2, 91}};  ///< secret realm, from level 30
inline constexpr ControlId sky_battle_button{
    "sky_battle_button", {arry_button2, 95}};  ///< sky city battle, from level 30
inline constexpr ControlId boost_battle_button{
    "boost_battle_button", {arry_button3, 39}};  ///< achievement boost battle, from level 30
inline constexpr ControlId exp_pool_button{"exp_pool_button", {arry_button2, 99}};  ///< experience pool, from level 80
inline constexpr ControlId rebirth_button{"rebirth_button", {arry_button3, 1}};  ///< rebirth, from level 130

// --- preferences -----------------------------------------------------------------------------
inline constexpr ControlId settings_button{"settings_button", {arry_button3, 28}};  ///< opens the settings
inline constexpr ControlId settings_panel{
    "settings_panel", {arry_button3, 29}};  ///< auto-play settings; a tap outside drops edits
inline constexpr ControlId settings_save_button{
    "settings_save_button", {arry_button3, 30}};  ///< saves and closes the settings
inline constexpr ControlId sound_switch{"sound_switch", {arry_button3, 20}};  ///< sound on or off
inline constexpr ControlId sound_icon{"sound_icon", {arry_image, 29}, {.images = 1}};  ///< "openS" or "closeS"

// --- the ten auto-play settings: a caption whose first input field holds the value -----------
inline constexpr ControlId sz_atk_setting{
    "sz_atk_setting", {arry_text, 91}, setting_needs};  ///< keep attack effects from this rank
inline constexpr ControlId sz_sudu_setting{
    "sz_sudu_setting", {arry_text, 92}, setting_needs};  ///< keep speed effects from this rank
inline constexpr ControlId sz_hp_setting{
    "sz_hp_setting", {arry_text, 93}, setting_needs};  ///< keep life effects from this rank
inline constexpr ControlId sz_mat_setting{
    "sz_mat_setting", {arry_text, 94}, setting_needs};  ///< keep spell damage effects from this rank
inline constexpr ControlId sz_def_setting{
    "sz_def_setting", {arry_text, 95}, setting_needs};  ///< keep defence effects from this rank
inline constexpr ControlId sz_mianshang_setting{
    "sz_mianshang_setting", {arry_text, 96}, setting_needs};  ///< keep damage reduction from this rank
inline constexpr ControlId sz_fabao_setting{
    "sz_fabao_setting", {arry_text, 97}, setting_needs};  ///< keep magic burst effects from this rank
inline constexpr ControlId sz_fanji_setting{
    "sz_fanji_setting", {arry_text, 98}, setting_needs};  ///< keep counter-attacks from this rank
inline constexpr ControlId sz_bx_setting{
    "sz_bx_setting", {arry_text, 99}, setting_needs};  ///< seconds until a chest opens itself
inline constexpr ControlId sz_fq_setting{
    "sz_fq_setting", {arry_text, 100}, setting_needs};  ///< seconds until a poor item is dropped

// --- consent ---------------------------------------------------------------------------------
inline constexpr ControlId consent_dialog{
    "consent_dialog", {arry_button, 50}};  ///< the in-game consent; shown until accepted
inline constexpr ControlId consent_accept_button{
    "consent_accept_button", {arry_button, 49}};  ///< accepts and closes the dialog
inline constexpr ControlId consent_refuse_button{"consent_refuse_button", {arry_button, 48}};  ///< refuses and quits
inline constexpr ControlId privacy_link{"privacy_link", {arry_button, 47}};  ///< opens the privacy policy
inline constexpr ControlId agreement_link{"agreement_link", {arry_button, 46}};  ///< opens the user agreement

// --- guides, quitting, the player group ------------------------------------------------------
inline constexpr ControlId skin_guide_button{"skin_guide_button", {arry_button3, 23}};  ///< shows the skin guide
inline constexpr ControlId mine_guide_button{"mine_guide_button", {arry_button3, 24}};  ///< shows the mine guide
inline constexpr ControlId guide_panel{"guide_panel", {arry_button3, 22}};  ///< the guide; a tap outside closes it
inline constexpr ControlId guide_text{"guide_text", {arry_text, 87}, {.texts = 1}};  ///< the guide's text
inline constexpr ControlId more_button{"more_button", {arry_button3, 51}};  ///< opens the "more" panel
inline constexpr ControlId more_panel{"more_panel", {arry_button3, 52}};  ///< what is still to come; a tap closes it
inline constexpr ControlId quit_button{"quit_button", {arry_button3, 19}};  ///< quits the game
inline constexpr ControlId player_group_button{
    "player_group_button", {arry_button3, 21}};  ///< opens the region's player group
inline constexpr ControlId guild_button{"guild_button", {arry_button2, 5}};  ///< says the guild is not built yet
inline constexpr ControlId cross_server_button{
    "cross_server_button", {arry_button2, 94}};  ///< says the cross-server battle comes in a later update

// --- rewards by video ------------------------------------------------------------------------
inline constexpr ControlId allowance_panel_button{
    "allowance_panel_button", {arry_button, 43}};  ///< opens the welfare panel and asks for the day's allowance
inline constexpr ControlId allowance_panel{
    "allowance_panel", {arry_button, 44}};  ///< the welfare panel with the sign-in bonus; a tap outside closes
inline constexpr ControlId sign_in_bonus_button{
    "sign_in_bonus_button", {arry_button, 45}};  ///< sign-in bonus; a video unless a member
inline constexpr ControlId expedition_buff_button{
    "expedition_buff_button", {arry_button4, 18}};  ///< new expedition effects; a video unless a member

// --- the menu bar and the screens it closes: the presentation layer declares them ------------
inline constexpr const ControlId& backpack_menu_button = ui::ids::menu_backpack;    ///< entry 0, the backpack
inline constexpr const ControlId& dungeon_menu_button = ui::ids::menu_dungeon;      ///< entry 1, the challenges
inline constexpr const ControlId& skins_menu_button = ui::ids::menu_skins;          ///< entry 2; from level 30
inline constexpr const ControlId& artifacts_menu_button = ui::ids::menu_artifacts;  ///< entry 3; from level 40
inline constexpr const ControlId& heroes_menu_button = ui::ids::menu_heroes;        ///< entry 4, the heroes
inline constexpr const ControlId& items_screen = ui::ids::items_panel;
inline constexpr const ControlId& equipment_screen = ui::ids::equipment_panel;
inline constexpr const ControlId& challenge_screen = ui::ids::dungeon_panel;
inline constexpr const ControlId& skins_screen = ui::ids::skins_panel;
inline constexpr const ControlId& artifacts_screen = ui::ids::artifacts_panel;
inline constexpr const ControlId& heroes_screen = ui::ids::heroes_panel;

// --- tabs start-up paints and panels it collects ---------------------------------------------
inline constexpr ControlId chest_comparison_panel{
    "chest_comparison_panel", {arry_button3, 8}};  ///< shown when the chest's shake ends
inline constexpr ControlId achievement_page_0_tab{
    "achievement_page_0_tab", {arry_button2, 75}, tab_needs};  ///< achievements, first page
inline constexpr ControlId achievement_page_1_tab{
    "achievement_page_1_tab", {arry_button2, 76}, tab_needs};  ///< achievements, second page
inline constexpr ControlId hero_bonus_tab{
    "hero_bonus_tab", {arry_button2, 79}, tab_needs};  ///< attribute bonus of the hero
inline constexpr ControlId pet_bonus_tab{
    "pet_bonus_tab", {arry_button2, 80}, tab_needs};  ///< attribute bonus of the pet
inline constexpr ControlId territory_tab_0{"territory_tab_0", {arry_button2, 9}, tab_needs};  ///< territory region 0
inline constexpr ControlId territory_tab_1{"territory_tab_1", {arry_button2, 10}, tab_needs};  ///< territory region 1
inline constexpr ControlId territory_tab_2{"territory_tab_2", {arry_button2, 31}, tab_needs};  ///< territory region 2
inline constexpr ControlId territory_tab_3{"territory_tab_3", {arry_button2, 71}, tab_needs};  ///< territory region 3
inline constexpr ControlId territory_tab_4{"territory_tab_4", {arry_button2, 43}, tab_needs};  ///< territory region 4
inline constexpr ControlId starter_region_image{
    "starter_region_image", {arry_image, 20}};  ///< territory region 0: the hunting areas
inline constexpr ControlId city_region_image{
    "city_region_image", {arry_image, 21}};  ///< territory regions 1 to 4: bands and cities
inline constexpr ControlId level_bands{
    "level_bands", {arry_image, 22}, {.buttons = 1}};  ///< every button inside is a level band
inline constexpr ControlId market_type_buttons{
    "market_type_buttons", {arry_image, 13}, {.buttons = 5}};  ///< the five equipment type buttons inside
inline constexpr ControlId activity_log_tab{
    "activity_log_tab", {arry_button, 71}, tab_needs};  ///< the log shows the activity log
inline constexpr ControlId chat_tab{"chat_tab", {arry_button, 72}, tab_needs};  ///< the log shows the chat
inline constexpr ControlId log_indicator{
    "log_indicator", {arry_image, 18}};  ///< hidden at start and on every log redraw

// --- shown or hidden by start-up -------------------------------------------------------------
inline constexpr ControlId bonus_panel_button{
    "bonus_panel_button", {arry_button2, 78}};  ///< opens the attribute bonus; hidden
inline constexpr ControlId market_button{"market_button", {arry_button, 23}};  ///< opens the market; hidden
inline constexpr ControlId membership_time_label{
    "membership_time_label", {arry_text, 20}};  ///< membership time; hidden
inline constexpr ControlId balance_label{"balance_label", {arry_text, 8}};  ///< a balance; hidden
inline constexpr ControlId enhance_button{
    "enhance_button", {arry_button2, 70}};  ///< enhances the chosen equipment; shown

// --- row templates, copied into their containers ---------------------------------------------
inline constexpr ControlId tier_button_template{
    "tier_button_template", {arry_button, 68}, tab_needs};  ///< a room tier or market level
inline constexpr ControlId log_row_template{"log_row_template", {arry_button, 33}, {.texts = 1}};  ///< a log line
inline constexpr ControlId item_row_template{
    "item_row_template", {arry_button2, 1}, {.texts = 3}};  ///< an item: name, count, mark
inline constexpr ControlId field_button_template{
    "field_button_template", {arry_button2, 41}, tab_needs};  ///< a spirit field
inline constexpr ControlId artifact_template{
    "artifact_template", {arry_button2, 34}, {.texts = 2, .images = 1}};  ///< an artifact: name, count
inline constexpr ControlId mine_slot_template{
    "mine_slot_template", {arry_button2, 48}, {.texts = 2}};  ///< a mine slot: kind, name
inline constexpr ControlId treasure_template{
    "treasure_template", {arry_button3, 4}, {.texts = 2}};  ///< a magic treasure: trigram, level
inline constexpr ControlId skin_slot_template{
    "skin_slot_template", {arry_button2, 55}, {.texts = 2}};  ///< a skin slot: name, wearer
inline constexpr ControlId hero_row_template{
    "hero_row_template", {arry_button3, 61}, hero_row_needs};  ///< a hero: detail, star-up, line-up
inline constexpr ControlId star_candidate_template{
    "star_candidate_template", {arry_button4, 3}, {.images = 3}};  ///< a star-up material: image 2
inline constexpr ControlId battle_slot_template{
    "battle_slot_template", {arry_button2, 44}, fighter_needs};  ///< a fighter of the battlefield
inline constexpr ControlId boss_slot_template{
    "boss_slot_template", {arry_button3, 40}, fighter_needs};  ///< the single special fighter

// --- containers of generated rows ------------------------------------------------------------
inline constexpr ControlId room_tier_rows{"room_tier_rows", {fuqinC_sz, 8}};  ///< 20 room tier buttons
inline constexpr ControlId field_rows{"field_rows", {fuqinC_sz, 19}};  ///< 80 spirit field buttons
inline constexpr ControlId market_level_rows{"market_level_rows", {fuqinC_sz, 9}};  ///< 13 market level buttons
inline constexpr ControlId log_rows{"log_rows", {fuqinC_sz, 10}};  ///< 15 log lines that act on a tap
inline constexpr ControlId log_copy_rows{"log_copy_rows", {fuqinC_sz, 24}};  ///< 15 log lines to read
inline constexpr ControlId backpack_rows{"backpack_rows", {fuqinC_sz, 11}};  ///< 32 backpack items
inline constexpr ControlId market_item_rows{"market_item_rows", {fuqinC_sz, 13}};  ///< 32 market items
inline constexpr ControlId artifact_rows{"artifact_rows", {fuqinC_sz, 14}};  ///< 39 artifacts
inline constexpr ControlId mine_rows{"mine_rows", {fuqinC_sz, 15}};  ///< 20 mine slots
inline constexpr ControlId treasure_rows{"treasure_rows", {fuqinC_sz, 21}};  ///< 8 treasures, placed on an octagon
inline constexpr ControlId skin_rows{"skin_rows", {fuqinC_sz, 16}};  ///< 20 skin slots
inline constexpr ControlId hero_rows{"hero_rows", {fuqinC_sz, 22}};  ///< 40 heroes
inline constexpr ControlId star_candidate_rows{"star_candidate_rows", {fuqinC_sz, 23}};  ///< 40 star-up materials
inline constexpr ControlId battle_slots{"battle_slots", {fuqinC_sz, 20}};  ///< the nine fighters, at fixed spots

// --- over everything but the exception overlay -----------------------------------------------
inline constexpr ControlId connection_banner{
    "connection_banner", {arry_text, 88}, {.texts = 1}};  ///< says the server cannot be reached

inline constexpr std::array all_app_controls{
    &game_panel, &sign_in_panel, &account_field, &password_field, &sign_in_button, &register_button,
    &store_quit_button, &region_0_button, &region_1_button, &region_2_button, &region_3_button, &region_4_button,
    &region_5_button, &region_6_button, &region_7_button, &player_panel, &account_panel_button, &account_panel, &allowance_panel_button, &allowance_panel, &guild_button, &cross_server_button,
    &new_name_field, &rename_button, &new_password_field, &change_password_button, &new_account_field,
    &change_account_button, &sign_out_button, &mines_button, &secret_realm_button, &sky_battle_button,
    &boost_battle_button, &exp_pool_button, &rebirth_button, &settings_button, &settings_panel,
    &settings_save_button, &sound_switch, &sound_icon, &sz_atk_setting, &sz_sudu_setting, &sz_hp_setting,
    &sz_mat_setting, &sz_def_setting, &sz_mianshang_setting, &sz_fabao_setting, &sz_fanji_setting, &sz_bx_setting,
    &sz_fq_setting, &consent_dialog, &consent_accept_button, &consent_refuse_button, &privacy_link, &agreement_link,
    &skin_guide_button, &mine_guide_button, &guide_panel, &guide_text, &more_button, &more_panel, &quit_button, &player_group_button,
    &sign_in_bonus_button, &expedition_buff_button, &backpack_menu_button, &dungeon_menu_button, &skins_menu_button,
    &artifacts_menu_button, &heroes_menu_button, &items_screen, &equipment_screen, &challenge_screen, &skins_screen,
    &artifacts_screen, &heroes_screen, &chest_comparison_panel, &achievement_page_0_tab, &achievement_page_1_tab,
    &hero_bonus_tab, &pet_bonus_tab, &territory_tab_0, &territory_tab_1, &territory_tab_2, &territory_tab_3,
    &territory_tab_4, &starter_region_image, &city_region_image, &level_bands, &market_type_buttons,
    &activity_log_tab, &chat_tab, &log_indicator, &bonus_panel_button, &market_button, &membership_time_label,
    &balance_label, &enhance_button, &tier_button_template, &log_row_template, &item_row_template,
    &field_button_template, &artifact_template, &mine_slot_template, &treasure_template, &skin_slot_template,
    &hero_row_template, &star_candidate_template, &battle_slot_template, &boss_slot_template, &room_tier_rows,
    &field_rows, &market_level_rows, &log_rows, &log_copy_rows, &backpack_rows, &market_item_rows, &artifact_rows,
    &mine_rows, &treasure_rows, &skin_rows, &hero_rows, &star_candidate_rows, &battle_slots, &connection_banner,
};

// --- controls found by name ---------------------------------------------------------------------
inline constexpr std::string_view exception_overlay_name = "endbutton";  ///< the trace of a failure
inline constexpr std::string_view exception_overlay_close_name =
    "endbutton_continue";  ///< inside the overlay: "继续游戏" hides it
inline constexpr std::string_view store_status_name = "tetx_loginff";    ///< the store sign-in status
inline constexpr std::string_view ui_scale_button_name =
    "ui_scale_button";  ///< in the "more" panel: the UI scale, "界面缩放 1×"; a tap takes the next

/// The home screen's controls, found by name.
namespace home {
inline constexpr std::string_view consent_panel = "zhengce";  ///< asks for consent before the game
inline constexpr std::string_view agree_button = "tongyi";    ///< accepts and opens the game screen
inline constexpr std::string_view refuse_button = "jujue";    ///< quits
inline constexpr std::string_view privacy_link = "yinsi";     ///< opens the privacy policy
inline constexpr std::string_view agreement_link = "xieyi";   ///< opens the user agreement
}  // namespace home

}  // namespace pq::app
