// The chat: a line (`fasonglt`), a paid broadcast (`fasonglb`) and a shared piece of
// equipment (`fenxiang`) go out to every player signed in. Each player has a budget of
// lines over a sliding window (settings `chat_lines_per_window`, `chat_window_seconds`),
// shared by the three; a line is at most `max_chat_chars` characters with no separator
// or control character. Rules: docs/rules/chat.md.
#include <memory>
#include <string>

#include "server/features/chat_limit.hpp"
#include "server/features/features.hpp"
#include "server/features/fields.hpp"
#include "server/features/social_notices.hpp"
#include "server/game/chat_lines.hpp"
#include "server/game/ledger.hpp"
#include "server/text_rules.hpp"

namespace pq::server {

namespace {

using namespace social_notice;

/// The chat's state that outlives a request: each player's recent lines.
struct Chat {
    ChatLimit limit;

    /// Whether the player may say one more line now; refuses when not.
    bool may_speak(Context& context, PlayerId player) {
        Services& services = context.services();
        if (const auto muted = services.chat_refusal(player)) {
            context.send(notice(*muted));
            return false;
        }
        const ServerSettings& settings = services.settings;
        if (limit.allows(player, services.unix_time(), settings.chat_lines_per_window, settings.chat_window_seconds))
            return true;
        context.send(notice(too_fast));
        return false;
    }

    /// Counts a line once it has gone out: one that failed on the way costs nothing.
    void spoke(Context& context, PlayerId player) { limit.count(player, context.services().unix_time()); }
};

std::string speaker(Services& services, PlayerId player) { return services.accounts.find(player)->display_name; }

/// The typed text when it can go out; refuses when not.
std::optional<std::string_view> checked_text(Context& context, std::string_view text) {
    if (const auto why = refusal(TextKind::chat_line, text, context.services().settings.max_chat_chars)) {
        context.send(notice(*why));
        return std::nullopt;
    }
    return text;
}

void fasonglt(Chat& chat, Context& context, const Request& request) {
    const auto text = checked_text(context, request.fields[0]);
    if (!text || !chat.may_speak(context, request.player)) return;
    Services& services = context.services();
    services.deliver_to_all(chat_lines::said(speaker(services, request.player), *text));
    chat.spoke(context, request.player);
}

void fasonglb(Chat& chat, Context& context, const Request& request) {
    const auto text = checked_text(context, request.fields[0]);
    if (!text) return;
    Services& services = context.services();
    const std::int64_t cost = services.content.social.broadcast_gold;
    Ledger ledger(context);
    if (ledger.gold(request.player) < cost)
        return context.send(notice(std::string(no_gold) + std::to_string(cost) + "金币"));
    if (!chat.may_speak(context, request.player)) return;
    ledger.pay_gold(request.player, cost);
    ledger.commit();
    services.deliver_to_all(chat_lines::broadcast(speaker(services, request.player), *text));
    chat.spoke(context, request.player);
}

void fenxiang(Chat& chat, Context& context, const Request& request) {
    const auto id = fields::id(request.fields[0]);
    if (!id) return context.send(notice(bad_request));
    Services& services = context.services();
    const auto piece = services.equipment.find(request.player, *id);
    if (!piece) return context.send(notice(no_such_piece));
    if (!chat.may_speak(context, request.player)) return;
    services.deliver_to_all(chat_lines::shared_piece(speaker(services, request.player), *piece));
    chat.spoke(context, request.player);
}

}  // namespace

void add_chat_commands(CommandTable& commands, GameHooks& hooks) {
    auto chat = std::make_shared<Chat>();
    hooks.services.on_forget.add([chat] { chat->limit = ChatLimit{}; });
    const auto with_chat = [chat](void (*handler)(Chat&, Context&, const Request&)) {
        return [chat, handler](Context& context, const Request& request) { handler(*chat, context, request); };
    };
    commands.add({"fasonglt", 1, 1, Access::player, with_chat(fasonglt)});
    commands.add({"fasonglb", 1, 1, Access::player, with_chat(fasonglb)});
    commands.add({"fenxiang", 1, 1, Access::player, with_chat(fenxiang)});
}

}  // namespace pq::server
