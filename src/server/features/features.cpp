/*
 * Installs account commands before reward commands, because sign-in hooks run in the order they
 * were added.
 */
#include "server/features/features.hpp"

namespace pq::server {

void install_features(CommandTable& commands, SignInHooks& on_sign_in) {
    add_account_commands(commands, on_sign_in);
    add_reward_commands(commands, on_sign_in);
}

}  // namespace pq::server
