// Sign-in, registration, heartbeat and account changes.
#include <chrono>
#include <memory>
#include <string>

#include "net/wire.hpp"
#include "server/features/account_notices.hpp"
#include "server/features/features.hpp"
#include "server/storage/database.hpp"
#include "server/text_rules.hpp"

namespace pq::server {

namespace {

using namespace account_notice;

std::chrono::steady_clock::time_point steady_now() { return std::chrono::steady_clock::now(); }

/// Sends the refusal for `text` as `kind` and returns true, or returns false when fine.
bool refused(Context& context, TextKind kind, std::string_view text) {
    const ServerSettings& settings = context.services().settings;
    const int max = kind == TextKind::account_name ? settings.max_account_name_chars
                    : kind == TextKind::password   ? settings.max_password_chars
                                                   : settings.max_display_name_chars;
    if (const auto why = refusal(kind, text, max)) {
        context.send(notice(*why));
        return true;
    }
    return false;
}

void zhuce(Context& context, const Request& request) {
    Services& services = context.services();
    std::string name(request.fields[0]);
    std::string password(request.fields[1]);
    if (refused(context, TextKind::account_name, name) || refused(context, TextKind::password, password)) return;
    // Most duplicates are caught here, before the costly hash; the insert catches the rest.
    if (services.accounts.find_by_name(name)) {
        context.send(notice(duplicate_account));
        return;
    }
    // Counted when it starts, so registrations sent at once on many connections meet
    // the same limit as ones in a row.
    const auto now = steady_now();
    if (services.registrations.blocked(context.address(), now)) {
        services.log.event(context.peer(), "registration throttled");
        services.metrics.refusal("registration_throttled");
        context.send(notice(too_many_registrations));
        return;
    }
    services.registrations.record(context.address(), now);

    auto hash = std::make_shared<std::string>();
    context.defer(
        [&hasher = services.hasher, hash, password = std::move(password)] { *hash = hasher.hash(password); },
        [hash, name = std::move(name)](Context& after) {
            Services& s = after.services();
            Transaction transaction(s.db);
            // The display name starts as the account name; both follow the same rules. A
            // name alike to another's display name counts as taken.
            const auto id = s.accounts.create(name, *hash, name, s.settings.starting_level, s.unix_time());
            if (!id) {
                after.send(notice(duplicate_account));
                return;
            }
            // What every feature gives a new player lands with the account or not at all.
            s.on_register.run(s, *id);
            transaction.commit();
            s.log.event(after.peer(), "registered player " + std::to_string(*id));
            after.send(Reply("zhuce"));
        });
}

void refuse_sign_in(Context& context) {
    Services& services = context.services();
    // The throttle counted the attempt as a failure when it started.
    services.log.event(context.peer(), "sign-in failed");
    services.metrics.sign_in_failure();
    context.send(notice(wrong_credentials));
}

/// On a world of several servers, the player's pair is written for the others. A write
/// that fails costs only a reconnect elsewhere its pair, not the sign-in.
void share_pair(Services& services, PlayerId player) {
    if (!services.db.is_postgres()) return;
    try {
        services.session_pairs.held(player, digest_text(*services.sign_ins.digest(player)));
    } catch (const DatabaseError& error) {
        services.log.note(std::string("could not share a session pair: ") + error.what());
    }
}

/// On a world of several servers, a reconnect that lands on another server than the
/// one holding the player's pair takes that pair over, while it is still held or within
/// `session_pair_keep_ms` of its connection closing; the other server lets go.
bool take_shared_pair(Context& context, PlayerId player) {
    Services& services = context.services();
    if (!services.db.is_postgres()) return false;
    const auto held = services.session_pairs.find(player);
    if (!held) return false;
    const auto digest = digest_from_text(held->digest);
    if (!digest) return false;
    if (held->left_at && (services.unix_time() - *held->left_at) * 1000 >= services.settings.session_pair_keep_ms) {
        return false;
    }
    services.sign_ins.adopt(player, context.connection(), *digest);
    share_pair(services, player);
    return true;
}

/// Binds the connection to the player. `login2` keeps the pair the client holds when
/// there is one; otherwise (a first sign-in, or a server restarted since) a new pair
/// goes out in a `login` reply, followed by what every feature sends on sign-in.
void complete_sign_in(Context& context, PlayerId player, bool keep_pair) {
    Services& services = context.services();
    const auto account = services.accounts.find(player);
    if (!account) {
        context.send(notice(wrong_credentials));
        return;
    }
    // A banned or just kicked account knows its password but is kept out, and told why.
    if (const auto barred = services.sign_in_refusal(player, keep_pair)) {
        services.log.event(context.peer(), "sign-in of player " + std::to_string(player) + " refused by an operator");
        context.send(notice(*barred));
        return;
    }
    context.set_player(player);
    if (keep_pair && (services.sign_ins.move_to(player, context.connection()) || take_shared_pair(context, player))) {
        services.log.event(context.peer(), "signed in again as player " + std::to_string(player) + ", pair kept");
        services.on_resume.run(context, player);
        return;
    }
    const SessionPair pair = services.sign_ins.sign_in(player, context.connection());
    share_pair(services, player);
    context.send(Reply("login").field(pair.sjs).field(pair.szzz).field(account->display_name));
    context.send(Reply("level").field(account->level));
    services.on_sign_in.run(context, player);
    services.log.event(context.peer(), "signed in as player " + std::to_string(player));
}

void sign_in(Context& context, const Request& request, bool keep_pair) {
    Services& services = context.services();
    std::string name(request.fields[0]);
    std::string password(request.fields[1]);

    // An attempt that has to wait is not checked at all, so guessing costs no hashing either.
    if (services.sign_in_throttle.wait(name, context.address(), steady_now()) > std::chrono::steady_clock::duration::zero()) {
        services.log.event(context.peer(), "sign-in throttled");
        services.metrics.refusal("sign_in_throttled");
        context.send(notice(too_many_failures));
        return;
    }
    // Text no account can have is not a guess worth counting. Lengths are not checked
    // here: a lowered limit must not lock out accounts made under the old one.
    if (name.empty() || password.empty() || !net::is_record_text(name)) {
        context.send(notice(wrong_credentials));
        return;
    }
    // Counted now, not when the hash is done: guesses in flight on other connections
    // see it at once.
    services.sign_in_throttle.attempted(name, context.address(), steady_now());
    // An unknown name is checked against a stand-in hash of the same cost, so the answer
    // takes as long as for an account that exists and does not tell which names are taken.
    const auto account = services.accounts.find_by_name(name);
    auto correct = std::make_shared<bool>(false);
    context.defer(
        [&hasher = services.hasher, stored = account ? account->password_hash : services.unknown_account_hash,
         password = std::move(password), correct] { *correct = hasher.verify(stored, password); },
        [correct, player = account ? account->id : PlayerId{0}, known = account.has_value(), name = std::move(name),
         keep_pair](Context& after) {
            if (!known || !*correct) {
                refuse_sign_in(after);
                return;
            }
            after.services().sign_in_throttle.succeeded(name, after.address());
            complete_sign_in(after, player, keep_pair);
        });
}

void change_name(Context& context, const Request& request) {
    const std::string_view name = request.fields[0];
    if (refused(context, TextKind::display_name, name)) return;
    Services& services = context.services();
    Transaction transaction(services.db);
    if (!services.accounts.set_display_name(request.player, name)) {
        context.send(notice(display_name_taken));
        return;
    }
    transaction.commit();
    context.send(Reply("change_name"));
}

void change_mima(Context& context, const Request& request) {
    std::string password(request.fields[0]);
    if (refused(context, TextKind::password, password)) return;
    auto hash = std::make_shared<std::string>();
    context.defer(
        [&hasher = context.services().hasher, hash, password = std::move(password)] { *hash = hasher.hash(password); },
        [hash, player = request.player](Context& after) {
            Services& s = after.services();
            Transaction transaction(s.db);
            s.accounts.set_password_hash(player, *hash);
            transaction.commit();
            s.log.event(after.peer(), "player " + std::to_string(player) + " changed the password");
            after.send(Reply("change_mima"));
        });
}

void change_zhanghao(Context& context, const Request& request) {
    const std::string_view name = request.fields[0];
    if (refused(context, TextKind::account_name, name)) return;
    Services& services = context.services();
    Transaction transaction(services.db);
    if (!services.accounts.set_name(request.player, name)) {
        context.send(notice(account_name_taken));
        return;
    }
    transaction.commit();
    context.send(Reply("change_zhanghao"));
}

}  // namespace

void add_account_commands(CommandTable& commands, GameHooks&) {
    commands.add({"zhuce", 2, 2, Access::sign_in, zhuce});
    commands.add({"login", 2, 2, Access::sign_in,
                  [](Context& context, const Request& request) { sign_in(context, request, false); }});
    commands.add({"login2", 2, 2, Access::sign_in,
                  [](Context& context, const Request& request) { sign_in(context, request, true); }});
    // The heartbeat only keeps the connection from timing out (any line does); it
    // changes nothing, so it is not worth a notice when its pair is stale.
    commands.add({"xintiao", 0, 0, Access::anyone, [](Context&, const Request&) {}});
    commands.add({"change_name", 1, 1, Access::player, change_name});
    commands.add({"change_mima", 1, 1, Access::player, change_mima});
    commands.add({"change_zhanghao", 1, 1, Access::player, change_zhanghao});
}

}  // namespace pq::server
