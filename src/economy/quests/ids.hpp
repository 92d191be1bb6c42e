#pragma once

#include <array>

#include "app/ids.hpp"
#include "engine/control_id.hpp"

// The controls of the progress screens: the main quest, the daily quest, the experience
// pool, the two pages of achievements and membership.
namespace pq::economy::quests {

using engine::ControlId;
using engine::Needs;
using enum engine::ControlArray;

inline constexpr Needs label_needs{.texts = 1};
inline constexpr Needs achievement_needs{.texts = 2};  ///< name with progress; description

// --- the main quest ------------------------------------------------------------------------
inline constexpr ControlId main_quest_button{
    "main_quest_button", {arry_button2, 86}};  ///< opens the main quest and asks for it
inline constexpr ControlId main_quest_panel{
    "main_quest_panel", {arry_button2, 97}};  ///< the main quest; a tap outside closes it
inline constexpr ControlId main_quest_description{
    "main_quest_description", {arry_text, 75}, label_needs};  ///< "任务描述:" and what to do
inline constexpr ControlId main_quest_progress{
    "main_quest_progress", {arry_text, 76}, label_needs};  ///< "任务进度:" and how far
inline constexpr ControlId main_quest_reward{
    "main_quest_reward", {arry_text, 77}, label_needs};  ///< "任务奖励:" and what it gives
inline constexpr ControlId main_quest_summary{
    "main_quest_summary", {arry_text, 65}, label_needs};  ///< the one line on the game screen
inline constexpr ControlId claim_main_quest_button{
    "claim_main_quest_button", {arry_button2, 45}};  ///< claims the main quest's reward

// --- the daily quest -----------------------------------------------------------------------
inline constexpr ControlId daily_quest_button{
    "daily_quest_button", {arry_button2, 96}};  ///< asks for the daily quest, which opens it
inline constexpr ControlId daily_quest_panel{
    "daily_quest_panel", {arry_button2, 87}};  ///< the daily quest; a tap outside closes it
inline constexpr ControlId daily_quest_description{
    "daily_quest_description", {arry_text, 62}, label_needs};  ///< "任务描述:" and what to do
inline constexpr ControlId daily_quest_progress{
    "daily_quest_progress", {arry_text, 63}, label_needs};  ///< "任务进度:" and how far
inline constexpr ControlId daily_quest_reward{
    "daily_quest_reward", {arry_text, 64}, label_needs};  ///< "任务奖励:" and what it gives
inline constexpr ControlId daily_quest_title{
    "daily_quest_title", {arry_text, 66}, label_needs};  ///< "任务" and the quest's title
inline constexpr ControlId claim_daily_quest_button{
    "claim_daily_quest_button", {arry_button2, 88}};  ///< claims the daily quest
inline constexpr ControlId give_up_daily_quest_button{
    "give_up_daily_quest_button", {arry_button2, 89}};  ///< gives the daily quest up
inline constexpr ControlId refresh_daily_quest_button{
    "refresh_daily_quest_button", {arry_button2, 90}};  ///< draws another daily quest

// --- the experience pool -------------------------------------------------------------------
inline constexpr const ControlId& exp_pool_button = app::exp_pool_button;  ///< opens it; from level 80
inline constexpr ControlId exp_pool_panel{
    "exp_pool_panel", {arry_button2, 100}};  ///< the pool; a tap outside closes it
inline constexpr ControlId exp_per_exchange_label{
    "exp_per_exchange_label", {arry_text, 78}, label_needs};  ///< the experience one exchange gives
inline constexpr ControlId exchanges_left_label{
    "exchanges_left_label", {arry_text, 79}, label_needs};  ///< the exchanges left today
inline constexpr ControlId exchange_cost_label{
    "exchange_cost_label", {arry_text, 80}, label_needs};  ///< what one exchange costs
inline constexpr ControlId exchange_button{
    "exchange_button", {arry_button2, 101}};  ///< exchanges once

// --- achievements --------------------------------------------------------------------------
inline constexpr ControlId achievements_button{
    "achievements_button", {arry_button, 98}};  ///< opens the achievements on the first page
inline constexpr ControlId achievements_panel{
    "achievements_panel", {arry_button, 99}};  ///< the twelve entries; a tap outside closes it
inline constexpr const ControlId& achievement_page_0_tab = app::achievement_page_0_tab;  ///< the first page
inline constexpr const ControlId& achievement_page_1_tab = app::achievement_page_1_tab;  ///< the second page
/// The twelve entries of a page, in reply order.
inline constexpr std::array<ControlId, 12> achievement_entries{{
    {"achievement_0", {arry_button, 100}, achievement_needs},
    {"achievement_1", {arry_button, 101}, achievement_needs},
    {"achievement_2", {arry_button, 102}, achievement_needs},
    {"achievement_3", {arry_button, 103}, achievement_needs},
    {"achievement_4", {arry_button, 104}, achievement_needs},
    {"achievement_5", {arry_button, 105}, achievement_needs},
    {"achievement_6", {arry_button2, 19}, achievement_needs},
    {"achievement_7", {arry_button2, 25}, achievement_needs},
    {"achievement_8", {arry_button2, 26}, achievement_needs},
    {"achievement_9", {arry_button2, 27}, achievement_needs},
    {"achievement_10", {arry_button2, 28}, achievement_needs},
    {"achievement_11", {arry_button2, 29}, achievement_needs},
}};

// --- membership ----------------------------------------------------------------------------
inline constexpr ControlId membership_button{
    "membership_button", {arry_button, 95}};  ///< opens membership and asks for its time
inline constexpr ControlId membership_panel{
    "membership_panel", {arry_button, 96}};  ///< membership; a tap outside closes it
inline constexpr const ControlId& membership_time_label = app::membership_time_label;  ///< "会员时间:"

/// Every declaration above, for the check that the scene has them.
inline constexpr auto all_quest_controls = [] {
    constexpr std::size_t singles = 29;
    std::array<const ControlId*, singles + achievement_entries.size()> all{
        &main_quest_button, &main_quest_panel, &main_quest_description, &main_quest_progress,
        &main_quest_reward, &main_quest_summary, &claim_main_quest_button, &daily_quest_button,
        &daily_quest_panel, &daily_quest_description, &daily_quest_progress, &daily_quest_reward,
        &daily_quest_title, &claim_daily_quest_button, &give_up_daily_quest_button, &refresh_daily_quest_button,
        &exp_pool_button, &exp_pool_panel, &exp_per_exchange_label, &exchanges_left_label,
        &exchange_cost_label, &exchange_button, &achievements_button, &achievements_panel,
        &achievement_page_0_tab, &achievement_page_1_tab, &membership_button, &membership_panel,
        &membership_time_label,
    };
    for (std::size_t k = 0; k < achievement_entries.size(); ++k) all[singles + k] = &achievement_entries[k];
    return all;
}();

}  // namespace pq::economy::quests
