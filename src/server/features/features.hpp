#pragma once

#include "server/command_table.hpp"
#include "server/services.hpp"

namespace pq::server {

/// Sign-in, registration, heartbeat and account changes.
void add_account_commands(CommandTable& commands, SignInHooks& on_sign_in);

/// The daily sign-in bonus and the advertisement allowance.
void add_reward_commands(CommandTable& commands, SignInHooks& on_sign_in);

/// Every feature's commands and sign-in replies.
void install_features(CommandTable& commands, SignInHooks& on_sign_in);

}  // namespace pq::server
