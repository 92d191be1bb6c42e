#pragma once

#include "server/command_table.hpp"
#include "server/services.hpp"

namespace pq::server {

/// Where features hook in beyond their commands: what they send at sign-in and what
/// they give a new account.
struct GameHooks {
    SignInHooks& on_sign_in;
    RegisterHooks& on_register;
    SignOutHooks& on_sign_out;
    SignInHooks& on_resume;
    /// For what a feature does after another's change: `services.events` are published
    /// inside that change's transaction, just before it commits.
    Services& services;
};

/// Sign-in, registration, heartbeat and account changes.
void add_account_commands(CommandTable& commands, GameHooks& hooks);
/// The daily sign-in bonus, the advertisement allowance and the gold label.
void add_reward_commands(CommandTable& commands, GameHooks& hooks);
/// The roster, formations, star-up and conversion.
void add_hero_commands(CommandTable& commands, GameHooks& hooks);
/// The attribute sheet, points, fruits, professions and the bonus panel.
void add_attribute_commands(CommandTable& commands, GameHooks& hooks);
/// Equipment and its upgrades.
void add_equipment_commands(CommandTable& commands, GameHooks& hooks);
/// The backpack and the fruit panel.
void add_backpack_commands(CommandTable& commands, GameHooks& hooks);
/// The equipment market: browsing, details, listing, buying, withdrawing.
void add_equipment_market_commands(CommandTable& commands, GameHooks& hooks);
/// The item and fruit market, and the item search.
void add_item_market_commands(CommandTable& commands, GameHooks& hooks);
/// Buying realm time.
void add_realm_time_commands(CommandTable& commands, GameHooks& hooks);
/// The mailbox and claiming mail.
void add_mail_commands(CommandTable& commands, GameHooks& hooks);
/// Chat, broadcast and sharing a piece.
void add_chat_commands(CommandTable& commands, GameHooks& hooks);
/// The rankings.
void add_ranking_commands(CommandTable& commands, GameHooks& hooks);
/// Main and daily quests, the experience pool and membership time; counts the events.
void add_quest_commands(CommandTable& commands, GameHooks& hooks);
/// The two pages of achievements.
void add_achievement_commands(CommandTable& commands, GameHooks& hooks);
/// The territory's cities.
void add_city_commands(CommandTable& commands, GameHooks& hooks);
/// The mine view and the spirit fields (occupying is a battle: add_battle_commands).
void add_mine_commands(CommandTable& commands, GameHooks& hooks);
/// Skins.
void add_skin_commands(CommandTable& commands, GameHooks& hooks);

/// Swords, impressions, artifacts and the five-element points.
void add_relic_commands(CommandTable& commands, GameHooks& hooks);
/// The treasure chest, its treasures, drop rates and the recycle switches.
void add_chest_commands(CommandTable& commands, GameHooks& hooks);

/// Idle hunting, travel, the battle modes, the world boss, the demon caves and the
/// battles for mine slots.
void add_battle_commands(CommandTable& commands, GameHooks& hooks);

/// Every feature's commands and hooks. The sign-in replies go out in this order.
void install_features(CommandTable& commands, Services& services);

}  // namespace pq::server
