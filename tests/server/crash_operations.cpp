#include "crash_operations.hpp"

#include <sqlite3.h>

#include <array>

#include "net/wire.hpp"
#include "server/content/content.hpp"
#include "server/password_hasher.hpp"
#include "server/settings.hpp"

namespace pq::server::testing {

namespace {

/// Verifying needs no cost of its own: the stored hash says it.
const PasswordHasher& hasher() {
    static const PasswordHasher instance(1, 8192);
    return instance;
}

struct Row {
    std::int64_t id = 0;
    std::string password_hash;
};

std::optional<Row> account(sqlite3* db, const std::string& name) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "SELECT id, password_hash FROM accounts WHERE name = ?1", -1, &statement, nullptr);
    sqlite3_bind_text(statement, 1, name.data(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
    std::optional<Row> row;
    if (sqlite3_step(statement) == SQLITE_ROW)
        row = Row{sqlite3_column_int64(statement, 0), reinterpret_cast<const char*>(sqlite3_column_text(statement, 1))};
    sqlite3_finalize(statement);
    return row;
}

/// The first column of the first row, or nothing.
std::optional<std::int64_t> number(sqlite3* db, const char* sql, std::int64_t id) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    sqlite3_bind_int64(statement, 1, id);
    std::optional<std::int64_t> value;
    if (sqlite3_step(statement) == SQLITE_ROW) value = sqlite3_column_int64(statement, 0);
    sqlite3_finalize(statement);
    return value;
}

// --- registering ---------------------------------------------------------------------------

bool any_player(const Player&) { return true; }

Outcome register_player(CrashClient& client, Player& player) {
    player.registration_unanswered = true;
    const auto reply = client.ask("zhuce|" + player.name + "|" + player.password + "|1.3");
    if (!reply) return Outcome::server_gone;
    player.registration_unanswered = false;
    player.registered = *reply == "zhuce";
    return player.registered ? Outcome::acknowledged : Outcome::refused;
}

std::vector<std::string> check_registration(sqlite3* db, Player& player) {
    const auto row = account(db, player.name);
    if (player.registration_unanswered) {
        player.registration_unanswered = false;
        player.registered = row.has_value();
    }
    if (player.registered && !row) return {player.name + ": acknowledged registration is missing"};
    return {};
}

// --- changing the password -----------------------------------------------------------------

bool registered(const Player& player) { return player.registered; }

Outcome change_password(CrashClient& client, Player& player) {
    if (const Outcome signed_in = client.sign_in_as(player); signed_in != Outcome::acknowledged) return signed_in;
    const std::string next = "pw" + std::to_string(++player.password_changes);
    player.new_password = next;
    const auto reply = client.ask("change_mima|" + next + client.pair());
    if (!reply) return Outcome::server_gone;
    if (*reply != "change_mima") return Outcome::refused;
    player.password = next;
    player.new_password.reset();
    return Outcome::acknowledged;
}

std::vector<std::string> check_password(sqlite3* db, Player& player) {
    if (!player.registered) return {};
    const auto row = account(db, player.name);
    if (!row) return {};  // the registration check tells
    if (player.new_password && hasher().verify(row->password_hash, *player.new_password)) {
        player.password = *player.new_password;  // the unanswered change was made
    }
    player.new_password.reset();
    if (!hasher().verify(row->password_hash, player.password))
        return {player.name + ": the stored password is not the acknowledged one"};
    return {};
}

// --- the daily bonus -----------------------------------------------------------------------

bool may_claim(const Player& player) { return player.registered && !player.bonus_claimed && !player.bonus_unanswered; }

Outcome claim_bonus(CrashClient& client, Player& player) {
    if (const Outcome signed_in = client.sign_in_as(player); signed_in != Outcome::acknowledged) return signed_in;
    player.bonus_unanswered = true;
    const auto reply = client.ask("ad_send" + client.pair());
    if (!reply) return Outcome::server_gone;
    player.bonus_unanswered = false;
    if (!reply->starts_with("xinxi|签到成功")) {
        player.bonus_claimed = *reply == "xinxi|今天已经签到过了";
        return Outcome::refused;
    }
    // The allowance and the balance follow, the balance last.
    if (!client.read_until("jb_b|")) return Outcome::server_gone;
    player.bonus_claimed = true;
    return Outcome::acknowledged;
}

std::vector<std::string> check_bonus(sqlite3* db, Player& player) {
    const auto row = player.registered ? account(db, player.name) : std::nullopt;
    const bool claimed = row && number(db, "SELECT bonus_claimed FROM daily_claims WHERE player_id = ?1", row->id) == 1;
    const std::int64_t gold = row ? number(db, "SELECT gold FROM wallets WHERE player_id = ?1", row->id).value_or(0) : 0;
    if (player.bonus_unanswered) {
        player.bonus_unanswered = false;
        player.bonus_claimed = claimed;
    }
    std::vector<std::string> faults;
    if (player.bonus_claimed && !claimed) faults.push_back(player.name + ": acknowledged bonus claim is missing");
    // The claim and its gold are one transaction: one without the other is a torn write.
    static const std::int64_t starter_gold = load_content(PQ_ASSET_DIR "/server").starter.gold;
    const std::int64_t bonus = ServerSettings{}.daily_bonus_gold;
    if (row && gold != starter_gold + (claimed ? bonus : 0))
        faults.push_back(player.name + ": bonus claimed and gold paid disagree");
    return faults;
}

const std::array<Operation, 3> operations{{
    {"register", 2, any_player, register_player, check_registration},
    {"change password", 3, registered, change_password, check_password},
    {"claim the daily bonus", 2, may_claim, claim_bonus, check_bonus},
}};

}  // namespace

std::optional<std::string> CrashClient::ask(const std::string& request) {
    if (!line_.send_raw(request + ";")) return std::nullopt;
    return line_.next();
}

bool CrashClient::read_until(std::string_view prefix) {
    while (const auto reply = next())
        if (reply->starts_with(prefix)) return true;
    return false;
}

Outcome CrashClient::sign_in_as(Player& player) {
    if (signed_in_ == &player) return Outcome::acknowledged;
    signed_in_ = nullptr;
    for (const std::optional<std::string>& password : {std::optional(player.password), player.new_password}) {
        if (!password) continue;
        const auto reply = ask("login|" + player.name + "|" + *password + "|1.3");
        if (!reply) return Outcome::server_gone;
        if (!reply->starts_with("login|")) continue;
        const auto parts = net::split_copy(*reply, '|');
        pair_ = "|" + parts.at(1) + "|" + parts.at(2);
        // Whatever features send on sign-in follows; the answer to a request that sign-in
        // never sends by itself and that has a one-line answer (the attribute sheet) marks its end.
        if (!line_.send_raw("get_shuxing" + pair_ + ";") || !read_until("get_shuxing|")) return Outcome::server_gone;
        player.password = *password;
        player.new_password.reset();
        signed_in_ = &player;
        return Outcome::acknowledged;
    }
    return Outcome::refused;
}

std::span<const Operation> crash_operations() { return operations; }

const Operation& making_operation() { return operations[0]; }

}  // namespace pq::server::testing
