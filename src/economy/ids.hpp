#pragma once

#include <array>

#include "app/ids.hpp"
#include "engine/control_id.hpp"
#include "heroes/ids.hpp"

// The controls of the economy and social screens. Sections, in order: the small label
// pushes and the advertisement allowance, the market window and its tabs, the equipment
// market, the item market, the fruit market, realm time, the log panel and chat, the
// mailbox, the rankings.
namespace pq::economy {

using engine::ControlId;
using engine::Needs;
using enum engine::ControlArray;

inline constexpr Needs label_needs{.texts = 1};

// --- the small pushes and the advertisement allowance ----------------------------------------
inline constexpr ControlId gold_label{"gold_label", {arry_text, 21}, label_needs};  ///< the gold shown on the home screen
inline constexpr const ControlId& hidden_balance_label = app::balance_label;  ///< a second balance, kept hidden
inline constexpr ControlId double_reward_label{
    "double_reward_label", {arry_text, 12}, label_needs};  ///< "双倍:"; the chest count's label too
inline constexpr const ControlId& attribute_sheet = heroes::attribute_sheet;  ///< label 13 the experience
inline constexpr const ControlId& confirm_dialog = heroes::confirm_dialog;    ///< closed by a reset's answer
inline constexpr ControlId ad_allowance_label{
    "ad_allowance_label", {arry_text, 58}, label_needs};  ///< how many advertisement views are left today

// --- the market window -----------------------------------------------------------------------
inline constexpr const ControlId& market_button = app::market_button;  ///< opens the market on its equipment page
inline constexpr ControlId market_window{
    "market_window", {arry_button, 24}};  ///< the market; a tap outside closes it
inline constexpr ControlId fruit_market_tab{
    "fruit_market_tab", {arry_button, 60}, app::tab_needs};  ///< shows the fruit page
inline constexpr ControlId equipment_market_tab{
    "equipment_market_tab", {arry_button, 61}, app::tab_needs};  ///< shows the equipment page
inline constexpr ControlId fruit_page{"fruit_page", {arry_image, 14}};          ///< the fruit listings and kinds
inline constexpr ControlId equipment_page{"equipment_page", {arry_image, 15}};  ///< the equipment listings and filters

// --- the equipment market --------------------------------------------------------------------
inline constexpr const ControlId& market_category_rows = app::market_level_rows;  ///< the 13 tier buttons
inline constexpr const ControlId& market_type_buttons = app::market_type_buttons;  ///< the five type buttons inside
inline constexpr ControlId equipment_listings{
    "equipment_listings", {fuqinC_sz, 6}};  ///< a button per listing, rebuilt on each redraw
inline constexpr const ControlId& equipment_listing_template =
    heroes::equipment_row_template;  ///< one listing: name, "", "", "+n"; tint, frame, picture
inline constexpr ControlId my_listings_button{
    "my_listings_button", {arry_button, 92}};  ///< shows the player's own equipment listings
inline constexpr ControlId listing_detail_panel{
    "listing_detail_panel", {arry_button, 62}};  ///< one listing's detail; a tap outside closes it
inline constexpr ControlId listing_title{
    "listing_title", {arry_text, 16}, label_needs};  ///< name, identifier and element marks; blank from chat
inline constexpr ControlId listing_statistics{
    "listing_statistics", {arry_image, 17}, {.texts = 8}};  ///< labels 1 to 6 the statistics, 7 the price
inline constexpr ControlId buy_equipment_button{
    "buy_equipment_button", {arry_button, 63}, label_needs};  ///< "购买" in the market, "下架" in the own listings

// --- the item market -------------------------------------------------------------------------
inline constexpr const ControlId& market_item_rows = app::market_item_rows;  ///< the 32 item slots
inline constexpr ControlId item_market_panel{
    "item_market_panel", {arry_button2, 22}};  ///< the item listings a chat line offers; a tap outside closes it
inline constexpr ControlId item_listing_panel{
    "item_listing_panel", {arry_button2, 23}};  ///< one item listing and buying it; a tap outside closes it
inline constexpr ControlId listing_item_name{
    "listing_item_name", {arry_text, 41}, label_needs};  ///< the item's name
inline constexpr ControlId listing_item_description{
    "listing_item_description", {arry_text, 40}, label_needs};  ///< what the item is for
inline constexpr ControlId listing_quantity_label{
    "listing_quantity_label", {arry_text, 38}, label_needs};  ///< how many are on offer
inline constexpr ControlId listing_price_label{
    "listing_price_label", {arry_text, 39}, label_needs};  ///< the price of one
inline constexpr ControlId buy_quantity_field{
    "buy_quantity_field", {InputField, 17}, {.inputs = 1}};  ///< how many to buy
inline constexpr ControlId buy_item_button{"buy_item_button", {arry_button2, 24}};  ///< buys that many

// --- the fruit market ------------------------------------------------------------------------
inline constexpr ControlId strength_fruit_button{
    "strength_fruit_button", {arry_button, 20}, app::tab_needs};  ///< shows the 力量 fruit listings
inline constexpr ControlId agility_fruit_button{
    "agility_fruit_button", {arry_button, 21}, app::tab_needs};  ///< shows the 身法 fruit listings
inline constexpr ControlId intelligence_fruit_button{
    "intelligence_fruit_button", {arry_button, 22}, app::tab_needs};  ///< shows the 智慧 fruit listings
inline constexpr ControlId fruit_listings{
    "fruit_listings", {fuqinC_sz, 2}};  ///< a row per fruit listing, rebuilt on each answer
inline constexpr ControlId fruit_row_template{
    "fruit_row_template", {arry_button, 19}, {.texts = 3}};  ///< one fruit listing: kind, quantity, price

// --- realm time ------------------------------------------------------------------------------
inline constexpr ControlId realm_time_button{
    "realm_time_button", {arry_button, 28}};  ///< opens the realm time panel and asks for the time left
inline constexpr ControlId realm_time_panel{
    "realm_time_panel", {arry_button, 106}};  ///< buying realm time; a tap outside closes it
inline constexpr ControlId realm_time_label{"realm_time_label", {arry_text, 22}, label_needs};  ///< "界域时间:" n
inline constexpr ControlId realm_amount_field{
    "realm_amount_field", {InputField, 11}, {.inputs = 1}};  ///< how much realm time to buy
inline constexpr ControlId buy_realm_time_button{
    "buy_realm_time_button", {arry_button, 107}};  ///< buys the amount typed

// --- the log panel and chat ------------------------------------------------------------------
inline constexpr const ControlId& activity_log_tab = app::activity_log_tab;  ///< the log shows the activity log
inline constexpr const ControlId& chat_tab = app::chat_tab;                  ///< the log shows the chat
inline constexpr const ControlId& log_indicator = app::log_indicator;        ///< hidden on every log redraw
inline constexpr const ControlId& log_rows = app::log_rows;                  ///< the 15 lines that act on a tap
inline constexpr const ControlId& log_copy_rows = app::log_copy_rows;        ///< the 15 lines to read
inline constexpr ControlId chat_field{"chat_field", {InputField, 9}, {.inputs = 1}};  ///< the chat text
inline constexpr ControlId chat_send_button{"chat_send_button", {arry_button, 93}};  ///< sends the chat text
inline constexpr ControlId broadcast_field{
    "broadcast_field", {InputField, 10}, {.inputs = 1}};  ///< the broadcast text
inline constexpr ControlId broadcast_send_button{
    "broadcast_send_button", {arry_button, 97}, {.texts = 1}};  ///< sends the broadcast; its caption names the price

// --- the mailbox -----------------------------------------------------------------------------
inline constexpr ControlId mail_button{"mail_button", {arry_button, 25}};  ///< opens the mailbox and lists the mail
inline constexpr ControlId mailbox_panel{"mailbox_panel", {arry_button, 26}};  ///< the mailbox; a tap outside closes it
inline constexpr ControlId mail_rows{"mail_rows", {fuqinC_sz, 3}};  ///< a row per mail, rebuilt on each listing
inline constexpr ControlId mail_row_template{
    "mail_row_template", {arry_image, 7}, label_needs};  ///< one mail: its title
inline constexpr ControlId claim_mail_button{
    "claim_mail_button", {arry_button, 27}};  ///< claims the oldest mail listed

// --- the rankings ----------------------------------------------------------------------------
inline constexpr ControlId rankings_button{
    "rankings_button", {arry_button4, 19}};  ///< opens the rankings with the default ranking
inline constexpr ControlId ranking_panel{"ranking_panel", {arry_button4, 20}};  ///< the rankings; a tap outside closes
inline constexpr ControlId ranking_0_button{"ranking_0_button", {arry_button, 30}};  ///< asks for ranking kind 0
inline constexpr ControlId ranking_1_button{"ranking_1_button", {arry_button, 31}};  ///< asks for ranking kind 1
inline constexpr ControlId ranking_2_button{"ranking_2_button", {arry_button, 32}};  ///< asks for ranking kind 2
inline constexpr ControlId ranking_rows{
    "ranking_rows", {fuqinC_sz, 26}, {.texts = 40}};  ///< two labels per row: rank and name, level

/// Every declaration above, for the check that the scene has them.
inline constexpr std::array all_economy_controls{
    &gold_label, &hidden_balance_label, &double_reward_label, &attribute_sheet, &confirm_dialog, &ad_allowance_label,
    &market_button, &market_window, &fruit_market_tab, &equipment_market_tab, &fruit_page, &equipment_page,
    &market_category_rows, &market_type_buttons, &equipment_listings, &equipment_listing_template,
    &my_listings_button, &listing_detail_panel, &listing_title, &listing_statistics, &buy_equipment_button,
    &market_item_rows, &item_market_panel, &item_listing_panel, &listing_item_name, &listing_item_description,
    &listing_quantity_label, &listing_price_label, &buy_quantity_field, &buy_item_button, &strength_fruit_button,
    &agility_fruit_button, &intelligence_fruit_button, &fruit_listings, &fruit_row_template, &realm_time_button,
    &realm_time_panel, &realm_time_label, &realm_amount_field, &buy_realm_time_button, &activity_log_tab, &chat_tab,
    &log_indicator, &log_rows, &log_copy_rows, &chat_field, &chat_send_button, &broadcast_field,
    &broadcast_send_button, &mail_button, &mailbox_panel, &mail_rows, &mail_row_template, &claim_mail_button,
    &rankings_button, &ranking_panel, &ranking_0_button, &ranking_1_button, &ranking_2_button, &ranking_rows,
};

/// The three fruit kind buttons, in kind order.
inline constexpr std::array<const ControlId*, 3> fruit_kind_buttons{&strength_fruit_button, &agility_fruit_button,
                                                                     &intelligence_fruit_button};
/// The three ranking kind buttons, in kind order.
inline constexpr std::array<const ControlId*, 3> ranking_kind_buttons{&ranking_0_button, &ranking_1_button,
                                                                       &ranking_2_button};

}  // namespace pq::economy
