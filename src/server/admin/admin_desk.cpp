// The operators' commands. Sections: helpers · reading (players, show, audit) · actions
// on a player (kick, ban, mute and their lifting) · announce · grant · dispatch.
#include "server/admin/admin_desk.hpp"

#include <charconv>
#include <set>
#include <sstream>

#include "server/admin/admin_notices.hpp"
#include "server/game/chat_lines.hpp"
#include "server/game/ledger.hpp"
#include "server/game/mail.hpp"
#include "server/storage/database.hpp"
#include "server/text_rules.hpp"

namespace pq::server::admin {

namespace {

/// Longest reason and announcement, in characters.
constexpr int max_reason_chars = 100;
// The refusal text in announce spells this number out, so the two must change together.
constexpr int max_announcement_chars = 200;
/// The most gold or items one grant may carry: a typing slip must not mint a fortune.
constexpr std::int64_t max_grant = 100'000'000;
// The usage text names this default as 50, so the two must change together.
constexpr int default_audit_lines = 50;

// Accepts a text only when from_chars consumes all of it: "12" gives 12, while "12x", "+5", an
// empty text or a value beyond 64 bits give nothing. "-5" does parse, so callers check the range
// themselves.
std::optional<std::int64_t> whole_number(std::string_view text) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::string_view kind_word(RestrictionKind kind) { return kind == RestrictionKind::ban ? "ban" : "mute"; }

}  // namespace

// Bundles one request with its operator and its answer callback. It holds references only, to the
// arguments of handle, so it is good no longer than that call: a command that answers later must
// copy what it needs, as players and show copy done.
struct Desk::Call {
    const Request& request;
    const std::string& operator_name;
    const std::function<void(Answer)>& done;

    void fail(std::string text) const { done({false, std::move(text)}); }
    void succeed(std::string text) const { done({true, std::move(text)}); }
};

Desk::Desk(Services& services, World world) : services_(services), world_(std::move(world)) {}

std::string_view Desk::usage() {
    return "  players                         who is signed in, on which server\n"
           "  show ACCOUNT                    level, gold, goods and where signed in\n"
           "  kick ACCOUNT                    ends the player's sessions (needs --reason)\n"
           "  ban ACCOUNT                     refuses the account's sign-in and kicks it (needs --reason;\n"
           "                                  --until or --for to end it)\n"
           "  unban ACCOUNT\n"
           "  mute ACCOUNT                    refuses the player's chat (needs --reason; --until or --for)\n"
           "  unmute ACCOUNT\n"
           "  announce TEXT...                a broadcast line to every player of every server\n"
           "  grant ACCOUNT gold N            sends gold by mail (needs --reason)\n"
           "  grant ACCOUNT item KIND N       sends N items of KIND by mail (needs --reason)\n"
           "  audit [N]                       the latest N actions (default 50), newest first\n";
}

void Desk::handle(const Request& request, const std::string& operator_name, std::function<void(Answer)> done) {
    const Call call{request, operator_name, done};
    try {
        dispatch(call);
    } catch (const std::exception& error) {
        services_.log.note(std::string("admin: ") + request.command + " failed: " + error.what());
        call.fail(std::string("failed: ") + error.what());
    }
}

// Checks what the commands have in common before any of them runs: a known name, a reason where
// one is required, a well-formed reason, an end time only where it has a meaning. Then it checks
// the argument count and hands over; from there each command gives its own answer. A new command
// needs its name in the known set, a branch below and a place in the usage.
void Desk::dispatch(const Call& call) {
    const std::string& command = call.request.command;
    const std::size_t args = call.request.args.size();
    // Answers the failure itself and returns false, so the caller just skips the command. This
    // check is what lets the commands that take an account read args[0] without testing the size.
    const auto needs = [&](std::size_t least, std::size_t most) {
        if (args >= least && args <= most) return true;
        call.fail(command + ": wrong number of arguments\n" + std::string(usage()));
        return false;
    };
    static const std::set<std::string, std::less<>> known = {"players", "show",     "kick",  "ban",   "unban",
                                                             "mute",    "unmute",   "grant", "audit", "announce"};
    if (!known.contains(command)) return call.fail("unknown command \"" + command + "\"\n" + std::string(usage()));
    const bool changes = command != "players" && command != "show" && command != "audit";
    // By this prefix unban and unmute go without a reason, as announce does by name; kick, ban,
    // mute and grant are refused with an empty one.
    if (changes && command != "announce" && !command.starts_with("un") && call.request.reason.empty())
        return call.fail(command + " needs a reason (--reason TEXT)");
    // A reason given where none is required is checked too, since it goes into the audit and, for
    // kick, ban and mute, into the line the player reads.
    if (!call.request.reason.empty() && refusal(TextKind::chat_line, call.request.reason, max_reason_chars))
        return call.fail("the reason must be at most 100 characters with no | ; [ ] ^ or control character");
    if (call.request.until && command != "ban" && command != "mute")
        return call.fail("an end time is for ban and mute only");

    if (command == "players") {
        if (needs(0, 0)) players(call);
    } else if (command == "show") {
        if (needs(1, 1)) show(call);
    } else if (command == "kick") {
        if (needs(1, 1)) kick(call);
    } else if (command == "ban" || command == "mute") {
        if (needs(1, 1)) restrict(call, command == "ban" ? RestrictionKind::ban : RestrictionKind::mute);
    } else if (command == "unban" || command == "unmute") {
        if (needs(1, 1)) lift(call, command == "unban" ? RestrictionKind::ban : RestrictionKind::mute);
    } else if (command == "announce") {
        if (needs(1, 1000)) announce(call);
    } else if (command == "grant") {
        // Three words fit "ACCOUNT gold N" and four fit "ACCOUNT item KIND N"; grant itself
        // matches the count to the form.
        if (needs(3, 4)) grant(call);
    } else if (command == "audit") {
        if (needs(0, 1)) audit(call);
    }
}

// --- reading -------------------------------------------------------------------------------

void Desk::players(const Call& call) {
    // The answer may come after handle has returned and the Call is gone, so the callback owns a
    // copy of done. It reaches the services through this, so the desk must outlive a pending roll
    // call.
    world_.roll_call([this, done = call.done](std::vector<Presence> present) {
        std::ostringstream out;
        out << present.size() << (present.size() == 1 ? " player" : " players") << " signed in\n";
        for (const Presence& presence : present) {
            const auto account = services_.accounts.find(presence.player);
            if (!account) continue;
            out << account->name << '\t' << account->display_name << "\tlevel " << account->level << "\ton "
                << presence.where << '\n';
        }
        done({true, out.str()});
    });
}

// Gathers what can be read at once, then asks the world where the player is signed in and answers
// when that roll call returns. Nothing is changed, so no audit line is made.
void Desk::show(const Call& call) {
    const auto account = services_.accounts.find_by_name(call.request.args[0]);
    if (!account) return call.fail("no account \"" + call.request.args[0] + "\"");
    std::ostringstream out;
    out << "account " << account->name << " (player " << account->id << ")\n"
        << "display name " << account->display_name << "\n"
        << "level " << account->level << "\n"
        << "gold " << services_.wallets.gold(account->id) << "\n"
        << "heroes " << services_.heroes.count(account->id) << "\n"
        << "equipment in the bag " << services_.equipment.count(account->id) << "\n";
    for (const ItemStack& stack : services_.items.stacks(account->id)) {
        if (stack.count == 0 && stack.listed == 0) continue;
        const auto& names = services_.content.items.names;
        // The name table is indexed only after is_kind accepts the kind; a stored kind outside the
        // content prints as "?".
        out << "item " << stack.kind << " " << (services_.content.items.is_kind(stack.kind) ? names[stack.kind] : "?")
            << (stack.bound ? " (bound)" : "") << " " << stack.count;
        if (stack.listed > 0) out << " (+" << stack.listed << " on the market)";
        out << "\n";
    }
    const int offset = services_.settings.day_start_utc_offset_minutes;
    for (const RestrictionKind kind : {RestrictionKind::ban, RestrictionKind::mute}) {
        const auto restriction = services_.admin.in_force(account->id, kind, services_.unix_time());
        if (!restriction) continue;
        out << (kind == RestrictionKind::ban ? "banned: " : "muted: ") << restriction->reason;
        if (restriction->until) out << " until " << admin_notice::game_time(*restriction->until, offset);
        out << "\n";
    }
    world_.roll_call([done = call.done, text = out.str(), player = account->id](std::vector<Presence> present) {
        std::string where;
        // Sign-ins on several servers are joined with commas: two matches end in "on a:1, b:2",
        // none in "nowhere".
        for (const Presence& presence : present)
            if (presence.player == player) where += (where.empty() ? "" : ", ") + presence.where;
        done({true, text + "signed in " + (where.empty() ? "nowhere" : "on " + where) + "\n"});
    });
}

void Desk::audit(const Call& call) {
    int lines = default_audit_lines;
    if (!call.request.args.empty()) {
        const auto wanted = whole_number(call.request.args[0]);
        // The range is checked on the 64-bit value, so the cast to int below loses nothing.
        if (!wanted || *wanted < 1 || *wanted > 10'000) return call.fail("audit: N must be a number from 1 to 10000");
        lines = static_cast<int>(*wanted);
    }
    std::ostringstream out;
    const int offset = services_.settings.day_start_utc_offset_minutes;
    for (const AuditEntry& entry : services_.admin.latest(lines)) {
        out << admin_notice::game_time(entry.at, offset) << '\t' << entry.operator_name << '\t' << entry.action << '\t'
            << entry.account << '\t' << entry.detail << '\t' << entry.reason << '\n';
    }
    call.succeed(out.str());
}

// --- actions on a player ---------------------------------------------------------------------

void Desk::kick(const Call& call) {
    const auto account = services_.accounts.find_by_name(call.request.args[0]);
    if (!account) return call.fail("no account \"" + call.request.args[0] + "\"");
    {
        // The audit line is committed before anyone is disconnected: if writing it throws, the
        // player stays signed in and handle answers with the failure. The inner block ends the
        // transaction before the servers are told.
        Transaction transaction(services_.db);
        services_.admin.record({0, services_.unix_time(), call.operator_name, "kick", account->name, "", call.request.reason});
        transaction.commit();
    }
    world_.kick(account->id, notice(admin_notice::kicked(call.request.reason)));
    call.succeed("kicked " + account->name + " wherever signed in\n");
}

// Bans and mutes share everything but how the player is told. The restriction and its audit line
// go into one transaction with the same time, and the player hears of it only after the commit. A
// ban ends the player's sessions with the notice as the last line; a mute leaves them open and
// just delivers it.
void Desk::restrict(const Call& call, RestrictionKind kind) {
    const auto account = services_.accounts.find_by_name(call.request.args[0]);
    if (!account) return call.fail("no account \"" + call.request.args[0] + "\"");
    const std::int64_t now = services_.unix_time();
    const auto until = call.request.until;
    // An end equal to now is refused as well, since the restriction would be over as it began.
    if (until && *until <= now) return call.fail("the end time has passed already");
    const int offset = services_.settings.day_start_utc_offset_minutes;
    const std::string detail = until ? "until " + admin_notice::game_time(*until, offset) : "until lifted";
    {
        Transaction transaction(services_.db);
        services_.admin.restrict(account->id, kind, {call.request.reason, until}, now);
        services_.admin.record({0, now, call.operator_name, std::string(kind_word(kind)), account->name, detail,
                                call.request.reason});
        transaction.commit();
    }
    if (kind == RestrictionKind::ban) {
        world_.kick(account->id, notice(admin_notice::banned(call.request.reason, until, offset)));
    } else {
        services_.deliver(account->id, notice(admin_notice::muted(call.request.reason, until, offset)));
    }
    // The endings complete the kind's word: "ban" and "ned" give "banned NAME until lifted",
    // "mute" and "d" give "muted NAME until lifted".
    call.succeed(std::string(kind_word(kind)) + (kind == RestrictionKind::ban ? "ned " : "d ") + account->name + " " +
                 detail + "\n");
}

// The transaction is opened before the check because the one call to lift both removes the
// restriction and says whether there was one. With nothing to lift, the function returns before
// any audit line or commit. The player is sent no notice.
void Desk::lift(const Call& call, RestrictionKind kind) {
    const auto account = services_.accounts.find_by_name(call.request.args[0]);
    if (!account) return call.fail("no account \"" + call.request.args[0] + "\"");
    Transaction transaction(services_.db);
    if (!services_.admin.lift(account->id, kind))
        return call.fail(account->name + " has no " + std::string(kind_word(kind)) + " to lift");
    services_.admin.record({0, services_.unix_time(), call.operator_name, "un" + std::string(kind_word(kind)),
                            account->name, "", call.request.reason});
    transaction.commit();
    call.succeed("un" + std::string(kind_word(kind)) + (kind == RestrictionKind::ban ? "ned " : "d ") + account->name +
                 "\n");
}

// --- announce ----------------------------------------------------------------------------------

void Desk::announce(const Call& call) {
    std::string text;
    // Words are joined by one space with none in front: "Back", "at", "8" give "Back at 8".
    for (const std::string& word : call.request.args) text += (text.empty() ? "" : " ") + word;
    if (refusal(TextKind::chat_line, text, max_announcement_chars))
        return call.fail("the announcement must be 1 to 200 characters with no | ; [ ] ^ or control character");
    {
        Transaction transaction(services_.db);
        // An announcement concerns no single account, so that column stays empty and the text goes
        // into the detail.
        services_.admin.record({0, services_.unix_time(), call.operator_name, "announce", "", text, call.request.reason});
        transaction.commit();
    }
    // Sent after the commit, so an announcement that players read already has its audit line.
    services_.deliver_to_all(chat_lines::broadcast(admin_notice::announcer, text));
    call.succeed("announced to every server\n");
}

// --- grant ---------------------------------------------------------------------------------------

void Desk::grant(const Call& call) {
    // Every check comes before the ledger is opened, so a refused grant writes nothing. Goods and
    // detail are filled side by side: the one goes into the mail, the other into the audit and the
    // answer.
    const auto& args = call.request.args;
    const auto account = services_.accounts.find_by_name(args[0]);
    if (!account) return call.fail("no account \"" + args[0] + "\"");
    MailGoods goods;
    std::string detail;
    if (args[1] == "gold" && args.size() == 3) {
        const auto amount = whole_number(args[2]);
        if (!amount || *amount < 1 || *amount > max_grant)
            return call.fail("grant: the gold must be a number from 1 to " + std::to_string(max_grant));
        goods.gold = *amount;
        detail = "gold " + std::to_string(*amount);
    } else if (args[1] == "item" && args.size() == 4) {
        const auto kind = whole_number(args[2]);
        const auto count = whole_number(args[3]);
        // This must hold before the kind is cast to int further down. Kinds count from 0, so with
        // 40 of them the refusal reads "0 to 39".
        if (!kind || !services_.content.items.is_kind(*kind))
            return call.fail("grant: no item kind \"" + args[2] + "\" (0 to " +
                             std::to_string(services_.content.items.kind_count() - 1) + ")");
        // The smaller limit wins: a max_stack of 9,999 makes the most 9,999, and one above
        // 100,000,000 leaves it at max_grant.
        const std::int64_t most = std::min(max_grant, services_.content.items.max_stack);
        if (!count || *count < 1 || *count > most)
            return call.fail("grant: the count must be a number from 1 to " + std::to_string(most));
        // A grant makes up for a loss: it cannot be sold on, so it cannot be farmed either.
        goods = {.item_kind = static_cast<int>(*kind), .item_count = *count, .items_bound = true};
        detail = "item " + std::to_string(*kind) + " x" + std::to_string(*count);
    } else {
        return call.fail("grant: ACCOUNT gold N, or ACCOUNT item KIND N");
    }
    Ledger ledger(services_);
    // The mail and the audit line are written under one ledger with a single commit after both, so
    // neither is kept without the other.
    send_mail(ledger, account->id, admin_notice::grant_title, goods);
    services_.admin.record({0, services_.unix_time(), call.operator_name, "grant", account->name, detail,
                            call.request.reason});
    ledger.commit();
    call.succeed("granted " + account->name + " " + detail + " by mail\n");
}

}  // namespace pq::server::admin
