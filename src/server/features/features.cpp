/*
 * Connects the features to the server: each add function puts its handlers in the command table
 * and its hooks in the lists that belong to Services. Moderation is installed last and works on
 * Services directly.
 */
#include "server/features/features.hpp"

#include "server/admin/moderation.hpp"

namespace pq::server {

void install_features(CommandTable& commands, Services& services) {
    // Only this struct is local; its members refer to lists inside Services. Hooks added through
    // it outlast this call, but a feature must not keep a reference to the struct itself.
    GameHooks hooks{services.on_sign_in, services.on_register, services.on_sign_out, services.on_resume, services};
    add_account_commands(commands, hooks);
    add_reward_commands(commands, hooks);
    add_quest_commands(commands, hooks);
    add_attribute_commands(commands, hooks);
    add_hero_commands(commands, hooks);
    add_equipment_commands(commands, hooks);
    add_backpack_commands(commands, hooks);
    add_equipment_market_commands(commands, hooks);
    add_item_market_commands(commands, hooks);
    add_realm_time_commands(commands, hooks);
    add_mail_commands(commands, hooks);
    add_chat_commands(commands, hooks);
    add_ranking_commands(commands, hooks);
    add_achievement_commands(commands, hooks);
    add_city_commands(commands, hooks);
    add_mine_commands(commands, hooks);
    add_skin_commands(commands, hooks);
    add_relic_commands(commands, hooks);
    add_chest_commands(commands, hooks);
    add_battle_commands(commands, hooks);
    install_moderation(services);
}

}  // namespace pq::server
