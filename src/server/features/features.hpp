#pragma once

#include "server/command_table.hpp"
#include "server/services.hpp"

namespace pq::server {

/// Where features hook in beyond their commands: what they send at sign-in and what
/// they give a new account.
struct GameHooks {
    SignInHooks& on_sign_in;
    RegisterHooks& on_register;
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

/// Every feature's commands and hooks. The sign-in replies go out in this order.
void install_features(CommandTable& commands, Services& services);

}  // namespace pq::server
