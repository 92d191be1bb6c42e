// The backpack: its listing, and what a new account finds in it. Items change hands
// only through the ledger, which tells the client of every stack it touches; the fruit
// panel goes out at sign-in and after every fruit change.
#include "server/features/features.hpp"
#include "server/game/pushes.hpp"

namespace pq::server {

namespace {

void get_wupin(Context& context, const Request& request) {
    context.send(pushes::backpack(context.services(), request.player));
}

void give_starter_items(Services& services, PlayerId player) {
    const auto& kit = services.content.starter;
    for (const auto& stack : kit.items) {
        services.items.ensure_stack(player, stack.kind, stack.bound);
        services.items.set_count(player, stack.kind, stack.bound, stack.count);
    }
    for (int kind = 0; kind < attribute_count; ++kind)
        services.items.set_fruits(player, kind, kit.fruits[static_cast<std::size_t>(kind)]);
}

}  // namespace

void add_backpack_commands(CommandTable& commands, GameHooks& hooks) {
    commands.add({"get_wupin", 0, 0, Access::player, get_wupin});
    hooks.on_sign_in.add([](Context& context, PlayerId player) {
        context.send(pushes::fruit_panel(context.services(), player));
    });
    hooks.on_register.add(give_starter_items);
}

}  // namespace pq::server
