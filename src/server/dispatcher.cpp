/*
 * Takes one received line from raw text to at most one handler call. The line is split, its first
 * part picks the command, and the number of remaining parts is checked before the trailer is, so
 * the gate may index the trailer freely. Only then does the handler run, seeing its own fields
 * and, for player commands, the player the gate confirmed. Those fields are views into a list
 * local to the dispatch, so nothing may hold them after it returns.
 */
#include "server/dispatcher.hpp"

#include <chrono>
#include <exception>
#include <vector>

#include "net/wire.hpp"
#include "server/held_replies.hpp"
#include "server/services.hpp"

namespace pq::server {

Dispatcher::Dispatcher(const CommandTable& commands) : commands_(commands) {}

namespace {

/// A request turned away at the gate: answered with `text`, counted under `why`.
void turn_away(Context& context, std::string_view why, std::string_view text) {
    context.services().metrics.refusal(why);
    refuse(context, text);
}

/// Checks the trailer of the request; fills `request.player` for player commands.
bool passes_gate(Context& context, const Command& command, std::span<const std::string_view> trailer,
                 Request& request) {
    Services& services = context.services();
    switch (command.access) {
        case Access::sign_in:
            // A sign-in trailer is one part and every other trailer two; dispatch has already made
            // sure they are present.
            if (trailer[0] != services.settings.client_version) {
                turn_away(context, "wrong_version", gate_notice::wrong_version);
                return false;
            }
            return true;
        // The two trailer parts must still be there, but their content is not looked at and
        // `request.player` stays 0.
        case Access::anyone:
            return true;
        case Access::player: {
            const auto player = context.player();
            if (!player) {
                turn_away(context, "not_signed_in", gate_notice::not_signed_in);
                return false;
            }
            switch (services.sign_ins.check(*player, context.connection(), trailer[0], trailer[1])) {
                case SignIns::Check::valid:
                    request.player = *player;
                    return true;
                case SignIns::Check::elsewhere:
                    services.log.event(context.peer(), "request on a connection whose player signed in elsewhere");
                    turn_away(context, "signed_in_elsewhere", gate_notice::signed_in_elsewhere);
                    return false;
                case SignIns::Check::wrong_pair:
                    services.log.event(context.peer(), "request with a wrong session pair");
                    turn_away(context, "stale_pair", gate_notice::stale_pair);
                    return false;
            }
        }
    }
    return false;
}

/// Runs the handler until a run is not lost to a write conflict; the player hears only
/// the run that counted, also when it fails.
void run_repeatable(Context& context, const Command& command, const Request& request) {
    HeldReplies held(context);
    try {
        context.services().db.retry_conflicts([&] { command.handler(held, request); }, [&] { held.forget(); },
                                              [&] { held.release(); });
    } catch (...) {
        // Lets the held replies go before the exception reaches run_guarded, so they precede the
        // server-fault notice, which is sent on the outer context.
        held.release();
        throw;
    }
    held.release();
}

}  // namespace

void Dispatcher::dispatch(Context& context, std::string_view line) const {
    Services& services = context.services();
    const std::vector<std::string_view> parts = net::split(line, net::field_separator);

    const Command* command = commands_.find(parts[0]);
    // An unknown word gets no reply at all, whereas a known word with the wrong number of fields
    // is answered.
    if (!command) {
        services.log.event(context.peer(), "unknown command \"" + printable(parts[0]) + "\" ignored");
        services.metrics.refusal("unknown_command");
        return;
    }

    // Past the word: the command's own fields, then its trailer (version or pair).
    const std::size_t trailer = command->access == Access::sign_in ? 1 : 2;
    const std::size_t after_word = parts.size() - 1;
    // For `zhuce`, four parts give after_word 3, trailer 1 and own 2. The zero stands in when the
    // trailer is incomplete, because the unsigned subtraction would wrap around.
    const std::size_t own = after_word >= trailer ? after_word - trailer : 0;
    if (after_word < trailer || own < static_cast<std::size_t>(command->min_fields) ||
        own > static_cast<std::size_t>(command->max_fields)) {
        services.log.event(context.peer(), "malformed \"" + command->word + "\" with " +
                                               std::to_string(parts.size()) + " fields");
        turn_away(context, "malformed", gate_notice::malformed);
        return;
    }

    const std::span<const std::string_view> all(parts);
    Request request{all.subspan(1, own), 0};
    if (!passes_gate(context, *command, all.subspan(1 + own), request)) return;

    const auto began = std::chrono::steady_clock::now();
    if (command->repeatable) {
        run_guarded(context, command->word, [&] { run_repeatable(context, *command, request); });
    } else {
        run_guarded(context, command->word, [&] { command->handler(context, request); });
    }
    // Handlers that failed with a standard exception are timed too, since run_guarded swallows it.
    // Work passed to `defer` is not included, as it runs after the handler has returned.
    services.metrics.request(command->word, std::chrono::steady_clock::now() - began);
}

void report_failure(Context& context, std::string_view word, const std::exception& error) {
    // The exception's text goes to the log only; the player gets a fixed notice.
    context.services().log.event(context.peer(), "command \"" + std::string(word) + "\" failed: " + error.what());
    turn_away(context, "server_fault", gate_notice::server_fault);
}

}  // namespace pq::server
