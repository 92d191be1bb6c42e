/*
 * Drives players against a game server that may be killed at any moment, then compares the
 * database with what those players were told. Each row of the table near the end joins a
 * precondition, an action sent over the wire and, where present, a check that reads SQLite. An
 * action marks its change as unanswered in Player before sending it and clears the mark when the
 * answer comes. A check settles marks still set by what was stored, then returns mismatches as
 * fault texts. Checks share the settling helpers and one gold balance, so their order matters.
 */
#include "crash_operations.hpp"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <map>
#include <random>
#include <stdexcept>

#include "net/wire.hpp"
#include "server/content/content.hpp"
#include "server/features/relic_notices.hpp"
#include "server/password_hasher.hpp"
#include "server/settings.hpp"

namespace pq::server::testing {

namespace {

/// Verifying needs no cost of its own: the stored hash says it.
const PasswordHasher& hasher() {
    static const PasswordHasher instance(1, 8192);
    return instance;
}

// The id is what the other tables store as player_id. The hash is a copy, because the text pointer
// SQLite hands out does not outlive the statement.
struct Row {
    std::int64_t id = 0;
    std::string password_hash;
};

// Looks an account up by name; an empty result means there is no such row. SQLITE_TRANSIENT makes
// SQLite copy the bound name, so it does not depend on the caller's string.
std::optional<Row> account(sqlite3* db, const std::string& name) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "SELECT id, password_hash FROM accounts WHERE name = ?1", -1, &statement, nullptr);
    sqlite3_bind_text(statement, 1, name.data(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
    std::optional<Row> row;
    if (sqlite3_step(statement) == SQLITE_ROW)
        row = Row{sqlite3_column_int64(statement, 0), reinterpret_cast<const char*>(sqlite3_column_text(statement, 1))};
    // Runs whether or not a row was found, since sqlite3_close refuses a connection that still has
    // open statements.
    sqlite3_finalize(statement);
    return row;
}

/// The first column of the first row, or nothing.
std::optional<std::int64_t> number(sqlite3* db, const char* sql, std::int64_t id) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    sqlite3_bind_int64(statement, 1, id);
    // Empty stands for "no row". A NULL column would read as 0 instead, which is why the sums
    // passed in here use COALESCE to make that 0 explicit.
    std::optional<std::int64_t> value;
    if (sqlite3_step(statement) == SQLITE_ROW) value = sqlite3_column_int64(statement, 0);
    sqlite3_finalize(statement);
    return value;
}

/// The first column of the first row with ?1 and ?2 bound, or nothing.
std::optional<std::int64_t> number(sqlite3* db, const char* sql, std::int64_t first, std::int64_t second) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    // Queries without parameters are called with 0, 0: binding then returns a range error that is
    // ignored, and the query runs as written.
    sqlite3_bind_int64(statement, 1, first);
    sqlite3_bind_int64(statement, 2, second);
    std::optional<std::int64_t> value;
    if (sqlite3_step(statement) == SQLITE_ROW) value = sqlite3_column_int64(statement, 0);
    sqlite3_finalize(statement);
    return value;
}

// --- registering ---------------------------------------------------------------------------

bool any_player(const Player&) { return true; }

// Shows the pattern the other actions follow: the mark is set before the request leaves and
// cleared once an answer is there. If the server goes in between, the mark stays and tells the
// check that both outcomes are possible.
Outcome register_player(CrashClient& client, Player& player) {
    player.registration_unanswered = true;
    const auto reply = client.ask("zhuce|" + player.name + "|" + player.password + "|1.3");
    if (!reply) return Outcome::server_gone;
    player.registration_unanswered = false;
    player.registered = *reply == "zhuce";
    return player.registered ? Outcome::acknowledged : Outcome::refused;
}

// An unanswered registration may have been stored or not, and the row decides which. Other checks
// ask for player.registered, so this one has to run before them after a kill.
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

// Keeps the old password and the attempted one side by side until the server confirms, as after a
// kill either may be the stored one. sign_in_as tries both, and check_password verifies both
// against the stored hash.
Outcome change_password(CrashClient& client, Player& player) {
    if (const Outcome signed_in = client.sign_in_as(player); signed_in != Outcome::acknowledged) return signed_in;
    // The counter makes every attempt a new password: after 4 changes the next is pw5. The hash
    // can then tell which one reached the store.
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
    // The attempted password goes first and is adopted if it fits. The verification further down
    // then tests whichever password the player holds by now, the old one or the adopted one.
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
        // The reply that today's claim was already made proves that a claim is stored, so the
        // player counts as having claimed although this request is refused.
        player.bonus_claimed = *reply == "xinxi|今天已经签到过了";
        return Outcome::refused;
    }
    // The allowance and the balance follow, the balance last.
    if (!client.read_until("jb_b|")) return Outcome::server_gone;
    // Recorded only once the balance has been read. If the server goes before that, check_gold
    // still adds up, because it reads the claim from the database and not from this flag.
    player.bonus_claimed = true;
    return Outcome::acknowledged;
}

// Declared ahead for check_gold; the definitions stand with the operations they belong to. The two
// settle functions change Player, and the first check to call one of them leaves nothing for the
// next call to settle.
std::int64_t chest_gold(sqlite3* db, const Player& player, std::int64_t id);
void settle_devour(sqlite3* db, Player& player);
void settle_take_back(sqlite3* db, Player& player);
std::int64_t achievement_gold(sqlite3* db, std::int64_t id);

// --- gold against what it bought -----------------------------------------------------------

const Content& shipped_content() {
    // Loaded on first use and kept for the run. C++ runs this initialisation once even when
    // several threads arrive together.
    static const Content content = load_content(PQ_ASSET_DIR "/server");
    return content;
}

/// Every change of gold the operations make is one transaction with what the gold paid
/// for, so the balance must be what the stored claims, skins, mines, chest decisions and
/// market sales say it is.
std::vector<std::string> check_gold(sqlite3* db, Player& player) {
    const auto row = player.registered ? account(db, player.name) : std::nullopt;
    if (!row) return {};
    // Both have to come before the sum: a stored devouring or take-back has already moved gold,
    // and the sum sees it only through player.devours and player.take_backs.
    settle_devour(db, player);
    settle_take_back(db, player);
    const Content& content = shipped_content();
    const bool claimed = number(db, "SELECT bonus_claimed FROM daily_claims WHERE player_id = ?1", row->id) == 1;
    // A devoured skin leaves no row, so the sum adds devours back before it charges for making: 3
    // rows and 1 devouring mean 4 paid makings.
    const std::int64_t skins = number(db, "SELECT COUNT(*) FROM skins WHERE player_id = ?1", row->id).value_or(0);
    // Each mine held stands for one paid search. That holds because search_mine passes over mines
    // that already have a holder.
    const std::int64_t mines = number(db, "SELECT COUNT(*) FROM slots WHERE occupant = ?1", row->id).value_or(0);
    // A missing wallet reads as 0 gold and so shows up below as a mismatch, unless the sum is 0 as
    // well.
    const std::int64_t gold = number(db, "SELECT gold FROM wallets WHERE player_id = ?1", row->id).value_or(0);
    // What the market moved: takings as a seller, prices paid as a buyer.
    const std::int64_t traded =
        number(db, "SELECT COALESCE(SUM(CASE WHEN seller_id = ?1 THEN price - fee ELSE 0 END), 0) -"
                   " COALESCE(SUM(CASE WHEN buyer_id = ?1 THEN price ELSE 0 END), 0) FROM market_sales",
               row->id).value_or(0);
    // A devoured skin was made too, and its devouring paid besides.
    std::int64_t expected = content.starter.gold + (claimed ? ServerSettings{}.daily_bonus_gold : 0) -
                            (skins + player.devours) * content.skins.make_gold -
                            player.devours * content.skins.devour_gold - mines * content.mines.search_gold +
                            chest_gold(db, player, row->id) + traded + achievement_gold(db, row->id);
    // A boss battle whose settlement never came paid all it said or nothing: the rest.
    expected += player.battle_gold;
    // What the lost battle paid is unknown, so the whole surplus is booked as its gold: with 1000
    // expected and 1300 stored, battle_gold grows by 300. A shortfall is not explained by a battle
    // and fails below.
    if (player.battle_unanswered && gold >= expected) {
        player.battle_gold += gold - expected;
        player.battle_unanswered = false;
        expected = gold;
    }
    if (gold != expected) return {player.name + ": gold " + std::to_string(gold) + " disagrees with what it paid for"};
    return {};
}

// --- the daily bonus's check ---------------------------------------------------------------

std::vector<std::string> check_bonus(sqlite3* db, Player& player) {
    const auto row = player.registered ? account(db, player.name) : std::nullopt;
    // An empty optional compared with 1 gives false, so a player without a claims row counts as
    // not having claimed.
    const bool claimed = row && number(db, "SELECT bonus_claimed FROM daily_claims WHERE player_id = ?1", row->id) == 1;
    if (player.bonus_unanswered) {
        player.bonus_unanswered = false;
        player.bonus_claimed = claimed;
    }
    std::vector<std::string> faults;
    if (player.bonus_claimed && !claimed) faults.push_back(player.name + ": acknowledged bonus claim is missing");
    // The claim and its gold are one transaction: one without the other is a torn write.
    for (std::string& fault : check_gold(db, player)) faults.push_back(std::move(fault));
    return faults;
}

// --- the world boss ------------------------------------------------------------------------

bool may_fight(const Player& player) { return player.registered && !player.battle_unanswered; }

/// The gold in "对世界Boss造成N点伤害,获得金币M[,...]".
std::int64_t boss_gold(const std::string& settlement) {
    constexpr std::string_view marker = "获得金币";
    const auto at = settlement.find(marker);
    if (at == std::string::npos) return 0;
    // The offset and the marker's size both count bytes, so their sum lands right behind the
    // marker. strtoll stops at the first character that is no digit: 获得金币250 followed by other
    // text gives 250.
    return std::strtoll(settlement.c_str() + at + marker.size(), nullptr, 10);
}

/// The gold is checked by check_gold; an unanswered battle that paid nothing ends here.
std::vector<std::string> check_boss(sqlite3*, Player& player) {
    // check_gold has to run before this. With the mark gone, it would report gold from a lost
    // battle as a fault.
    player.battle_unanswered = false;
    return {};
}

// Goes through three stages: the answer that starts the battle, the settlement that names the
// gold, and the balance. The gold is booked at the settlement, so the expected sum is right even
// if the server goes before the balance arrives.
Outcome fight_boss(CrashClient& client, Player& player) {
    if (const Outcome signed_in = client.sign_in_as(player); signed_in != Outcome::acknowledged) return signed_in;
    player.battle_unanswered = true;
    const auto reply = client.ask("shijie_battle|" + client.pair());
    if (!reply) return Outcome::server_gone;
    if (*reply != "shijie_battle") {
        // A refused request started no battle, so nothing is left to settle.
        player.battle_unanswered = false;
        return Outcome::refused;
    }
    // The battle plays, then its settlement comes after the commit, then the balance.
    std::optional<std::string> settlement;
    // Reads past the lines of the battle. An empty result from next() ends the loop as well, and
    // the test below then reports the server as gone.
    while ((settlement = client.next()) && !settlement->starts_with("bat_js_sl2|")) {
    }
    if (!settlement) return Outcome::server_gone;
    const std::int64_t gold = boss_gold(*settlement);
    player.battle_gold += gold;
    player.battle_unanswered = false;
    // With 0 gold no balance is waited for; read_until would keep swallowing lines in search of
    // one.
    if (gold > 0 && !client.read_until("jb_b|")) return Outcome::server_gone;
    return Outcome::acknowledged;
}

// --- making a skin -------------------------------------------------------------------------

bool may_make_skin(const Player& player) { return player.registered && !player.skin_unanswered; }

Outcome make_skin(CrashClient& client, Player& player) {
    if (const Outcome signed_in = client.sign_in_as(player); signed_in != Outcome::acknowledged) return signed_in;
    // While this mark is set may_devour holds back as well, so no skin is devoured before the
    // number of skins is settled.
    player.skin_unanswered = true;
    const auto reply = client.ask("pifu_zhizuo|" + client.pair());
    if (!reply) return Outcome::server_gone;
    player.skin_unanswered = false;
    if (!reply->starts_with("pifu_add|")) return Outcome::refused;  // no gold left
    if (!client.read_until("jb_b|")) return Outcome::server_gone;
    ++player.skins_made;
    return Outcome::acknowledged;
}

std::vector<std::string> check_skins(sqlite3* db, Player& player) {
    const auto row = player.registered ? account(db, player.name) : std::nullopt;
    if (!row) return {};
    const std::int64_t stored = number(db, "SELECT COUNT(*) FROM skins WHERE player_id = ?1", row->id).value_or(0);
    // Has to come before the comparisons, since a settled devouring raises the devours they add to
    // the stored rows.
    settle_devour(db, player);
    if (player.skin_unanswered) {
        player.skin_unanswered = false;
        // More skins than were acknowledged means the lost making was stored. With 2 rows, 1
        // devouring and 2 acknowledged makings, 3 is above 2, and skins_made becomes 3.
        if (stored + player.devours > player.skins_made) player.counted_change_unanswered = true;
        player.skins_made = static_cast<int>(stored) + player.devours;
    }
    // Every skin comes with its five entries, in the same transaction; a devouring only adds.
    const std::int64_t short_of_entries =
        number(db, "SELECT COUNT(*) FROM skins WHERE player_id = ?1 AND"
                   " (SELECT COUNT(*) FROM skin_entries WHERE skin_id = skins.id) < 5", row->id).value_or(0);
    std::vector<std::string> faults;
    // The sum has to match exactly. With 4 makings and 1 devouring there must be 3 rows: 2 would
    // mean a lost skin, 4 a devoured one that is still stored.
    if (stored + player.devours < player.skins_made) faults.push_back(player.name + ": an acknowledged skin is missing");
    if (stored + player.devours > player.skins_made) faults.push_back(player.name + ": a devoured skin is still there");
    if (short_of_entries > 0) faults.push_back(player.name + ": a skin without its five entries");
    return faults;
}

// --- searching a mine ----------------------------------------------------------------------

bool may_search(const Player& player) { return player.registered && !player.search_unanswered; }

// Asks for the list of mines, then for the details of one, then searches it. The mark covers the
// search alone, so losing the server during the first two requests leaves nothing to settle.
Outcome search_mine(CrashClient& client, Player& player) {
    if (const Outcome signed_in = client.sign_in_as(player); signed_in != Outcome::acknowledged) return signed_in;
    const auto listing = client.ask("get_tian|-1" + client.pair());
    if (!listing) return Outcome::server_gone;
    const auto slots = net::split_copy(*listing, '|');
    if (slots.size() < 2 || slots[0] != "get_tian") return Outcome::refused;
    // Only a mine nobody holds: a search of one's own costs gold and adds no mine. The
    // clients walk the mines in turn, so they meet on some.
    static std::atomic<std::size_t> turn{0};
    // Part 0 is the reply's name, so the index starts at 1 and wraps: with 4 mines, turns 0 to 5
    // pick parts 1, 2, 3, 4, 1, 2. The counter is atomic because clients share it.
    const std::string id = net::split_copy(slots[1 + turn++ % (slots.size() - 1)], '[')[0];
    const auto detail = client.ask("get_kuang_xq|" + id + client.pair());
    if (!detail) return Outcome::server_gone;
    // Part 3 names the holder, and 无 stands for none. at() throws on a shorter reply, so a changed
    // reply format does not pass for a free mine.
    if (net::split_copy(*detail, '|').at(3) != "无") return Outcome::refused;
    player.search_unanswered = true;
    const auto reply = client.ask("kuang_ss|" + id + client.pair());
    if (!reply) return Outcome::server_gone;
    player.search_unanswered = false;
    if (!reply->starts_with("kuang_ss|")) return Outcome::refused;  // held meanwhile, or no gold, or five held
    if (!client.read_until("jb_b|")) return Outcome::server_gone;
    ++player.mines_searched;
    return Outcome::acknowledged;
}

std::vector<std::string> check_mines(sqlite3* db, Player& player) {
    const auto row = player.registered ? account(db, player.name) : std::nullopt;
    if (!row) return {};
    const std::int64_t held = number(db, "SELECT COUNT(*) FROM slots WHERE occupant = ?1", row->id).value_or(0);
    if (player.search_unanswered) {
        player.search_unanswered = false;
        if (held > player.mines_searched) player.counted_change_unanswered = true;
        // After a lost answer the stored number is taken over: a search that was committed now
        // counts, and one that was not is forgotten.
        player.mines_searched = static_cast<int>(held);
    }
    if (held < player.mines_searched) return {player.name + ": an acknowledged search is missing"};
    return {};
}

// --- the treasure chest ---------------------------------------------------------------------

/// What a new account's chests come to (starter.json).
std::int64_t starter_chests() {
    static const std::int64_t chests = [] {
        const Content content = load_content(PQ_ASSET_DIR "/server");
        // Summed because the chest kind may appear in more than one starter stack, for instance a
        // bound one and an unbound one.
        std::int64_t count = 0;
        for (const auto& stack : content.starter.items)
            if (stack.kind == content.chest.chest_kind) count += stack.count;
        return count;
    }();
    return chests;
}

/// The gold decisions paid: a discarded treasure, and the one a kept treasure replaced in
/// its slot, each 20 gold a level (chest.json).
/// A take-back from the undo bin pays back what the discard paid, and the treasure it
/// replaces in its slot is discarded for its gold as a wear does.
std::int64_t chest_gold(sqlite3* db, const Player& player, std::int64_t id) {
    // Replays the player's decisions in id order, with the take-backs put in where they happened,
    // while worn_level follows the level in each slot. The order matters, because the gold for a
    // replaced treasure depends on what was worn at that moment.
    static const std::int64_t per_level = load_content(PQ_ASSET_DIR "/server").chest.discard_gold_per_level;
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "SELECT treasure, kept FROM chest_records WHERE player_id = ?1 ORDER BY id", -1, &statement,
                       nullptr);
    sqlite3_bind_int64(statement, 1, id);
    std::map<std::string, std::int64_t> worn_level;  // by trigram
    std::int64_t gold = 0;
    int decided = 0;
    // Applies the take-backs made when the player had exactly this many decisions behind them, in
    // the order they were recorded.
    const auto take_backs_after = [&](int decisions) {
        for (const Player::TakeBack& back : player.take_backs) {
            if (back.after_decisions != decisions) continue;
            const auto fields = net::split_copy(back.treasure, '[');
            const std::int64_t level = std::stoll(fields.at(2));
            // At 20 gold a level, taking back a level 7 treasure costs 140. If a level 5 one is
            // worn in that slot, its 100 gold comes back, so the step costs 40 in all.
            gold -= per_level * level;
            if (const auto old = worn_level.find(fields.at(1)); old != worn_level.end()) gold += per_level * old->second;
            worn_level[fields.at(1)] = level;
        }
    };
    while (sqlite3_step(statement) == SQLITE_ROW) {
        // The old value is passed on: before the first record come the take-backs made after 0
        // decisions, before the second those made after 1.
        take_backs_after(decided++);
        const auto fields = net::split_copy(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)), '[');
        const std::int64_t level = std::stoll(fields.at(2));
        // A discard pays at once, while a kept treasure pays only for the one it pushes out.
        // Keeping level 4 and then level 6 in the same slot pays nothing at first and 80 gold at
        // the second step.
        if (sqlite3_column_int(statement, 1) == 0) {
            gold += per_level * level;
        } else {
            if (const auto old = worn_level.find(fields.at(1)); old != worn_level.end()) gold += per_level * old->second;
            worn_level[fields.at(1)] = level;
        }
    }
    sqlite3_finalize(statement);
    // The loop applies take-backs only ahead of a record, so those made after the last decision
    // are still due.
    take_backs_after(decided);
    return gold;
}

// Only the decision carries a mark. If the server goes while the chest is being opened, the chest
// is still in the backpack or its treasure is waiting, and check_chest counts both.
Outcome open_and_decide(CrashClient& client, Player& player) {
    if (const Outcome signed_in = client.sign_in_as(player); signed_in != Outcome::acknowledged) return signed_in;
    const auto opened = client.ask("kai_baoxiang|" + client.pair());
    if (!opened) return Outcome::server_gone;
    if (!opened->starts_with("kai_baoxiang|")) return Outcome::refused;  // no chest left
    // Reads away what follows the opening, so that the next ask does not take one of those lines
    // for its answer.
    if (!client.settle()) return Outcome::server_gone;
    player.chest_decision_unanswered = true;
    // Keeps on an even count and discards on an odd one, so both kinds of decision come up, and
    // discards fill the bin that take_back draws from.
    const bool keep = (player.chest_decisions % 2) == 0;
    const auto decided = client.ask((keep ? "zhuangbei" : "fangqi") + client.pair());
    if (!decided) return Outcome::server_gone;
    player.chest_decision_unanswered = false;
    // Keeping and discarding are confirmed by the same reply.
    if (*decided != "zhuangbei2") return Outcome::refused;
    ++player.chest_decisions;
    return client.settle() ? Outcome::acknowledged : Outcome::server_gone;
}

std::vector<std::string> check_chest(sqlite3* db, Player& player) {
    const auto row = player.registered ? account(db, player.name) : std::nullopt;
    if (!row) return {};
    // The chest kind is written out here, while starter_chests takes it from the content; the two
    // have to agree for the sum below.
    const std::int64_t held =
        number(db, "SELECT COALESCE(SUM(count), 0) FROM items WHERE player_id = ?1 AND kind = 10", row->id).value_or(0);
    const std::int64_t decided =
        number(db, "SELECT COUNT(*) FROM chest_records WHERE player_id = ?1", row->id).value_or(0);
    const std::int64_t waiting =
        number(db, "SELECT COUNT(*) FROM chests WHERE player_id = ?1 AND pending IS NOT NULL", row->id).value_or(0);
    // Won battles (the artifact's) fill chests beside the starter's.
    const std::int64_t filled = number(db, "SELECT filled FROM chests WHERE player_id = ?1", row->id).value_or(0);
    // After a lost answer the number of records replaces the player's own count. Without one the
    // two must already be equal, which the last test here demands.
    if (player.chest_decision_unanswered) {
        player.chest_decision_unanswered = false;
        player.chest_decisions = static_cast<int>(decided);
    }
    // With 5 starter chests and 1 filled by a battle, 6 have to be accounted for: after 3
    // decisions and with 1 treasure waiting, 2 must be left in the backpack.
    std::vector<std::string> faults;
    // A chest is in the backpack, or its treasure waits, or it was decided: never two, never none.
    if (held + decided + waiting != starter_chests() + filled)
        faults.push_back(player.name + ": chests held (" + std::to_string(held) + "), waiting (" +
                         std::to_string(waiting) + ") and decided (" + std::to_string(decided) +
                         ") do not add up to those given and filled (" + std::to_string(filled) + ")");
    if (decided != player.chest_decisions) faults.push_back(player.name + ": acknowledged chest decisions are missing");
    return faults;
}

// --- the market ----------------------------------------------------------------------------

/// The records of a piece listing reply ("id[level[locked[worn[..." per part).
std::vector<std::vector<std::string>> pieces_in(const std::string& reply) {
    std::vector<std::vector<std::string>> pieces;
    const auto parts = net::split_copy(reply, '|');
    for (std::size_t i = 1; i < parts.size(); ++i) {
        auto record = net::split_copy(parts[i], '[');
        // Parts without exactly eight fields are dropped, so callers may use fixed field positions
        // without testing the size.
        if (record.size() == 8) pieces.push_back(std::move(record));
    }
    return pieces;
}

std::mt19937& market_random() {
    // One generator per thread, since std::mt19937 must not be used from several threads without a
    // lock. It is seeded afresh, so prices and choices differ from run to run.
    thread_local std::mt19937 random(std::random_device{}());
    return random;
}

bool may_trade(const Player& player) {
    // One open change at a time: a second request for the same piece would blur what the store
    // shows about the first.
    return player.registered && !player.listing_unanswered && !player.purchase_unanswered &&
           !player.withdrawal_unanswered;
}

Outcome list_piece(CrashClient& client, Player& player) {
    if (const Outcome signed_in = client.sign_in_as(player); signed_in != Outcome::acknowledged) return signed_in;
    const auto listing = client.ask("get_wuqi" + client.pair());
    if (!listing) return Outcome::server_gone;
    std::vector<int> bag;
    // Field 2 tells whether the piece is locked and field 3 whether it is worn; a piece is offered
    // only when both are 0.
    for (const auto& record : pieces_in(*listing))
        if (record[3] == "0" && record[2] == "0") bag.push_back(std::stoi(record[0]));
    if (bag.empty()) return Outcome::refused;
    const int piece = bag[std::uniform_int_distribution<std::size_t>(0, bag.size() - 1)(market_random())];
    // Holds the piece's id and not a mere flag, so that check_market can look up that very piece
    // after a lost answer.
    player.listing_unanswered = piece;
    const auto reply = client.ask("shangjia|" + std::to_string(piece) + "|" +
                                     std::to_string(std::uniform_int_distribution<int>(1, 900)(market_random())) +
                                     client.pair());
    if (!reply) return Outcome::server_gone;
    player.listing_unanswered.reset();
    if (*reply != "shangjia") return Outcome::refused;
    // Nothing takes a piece out of this set when another player buys it, which is why check_market
    // accepts an offer that is either still open or sold.
    player.offers.insert(piece);
    return Outcome::acknowledged;
}

Outcome buy_piece(CrashClient& client, Player& player) {
    if (const Outcome signed_in = client.sign_in_as(player); signed_in != Outcome::acknowledged) return signed_in;
    const int kind = std::uniform_int_distribution<int>(0, 4)(market_random());
    const auto listing = client.ask("get_jiaoyi2|0|" + std::to_string(kind) + client.pair());
    if (!listing) return Outcome::server_gone;
    const auto offers = pieces_in(*listing);
    if (offers.empty()) return Outcome::refused;
    const int piece = std::stoi(offers.front()[0]);
    player.purchase_unanswered = piece;
    // The last number picks what happens to the piece: 2 buys it here, while 3 in withdraw_piece
    // takes the player's own offer back.
    const auto reply = client.ask("goumai_wq|" + std::to_string(piece) + "|2" + client.pair());
    if (!reply) return Outcome::server_gone;
    player.purchase_unanswered.reset();
    if (*reply != "goumai_wq") return Outcome::refused;
    player.bought.insert(piece);
    return Outcome::acknowledged;
}

bool has_offers(const Player& player) { return may_trade(player) && !player.offers.empty(); }

Outcome withdraw_piece(CrashClient& client, Player& player) {
    if (const Outcome signed_in = client.sign_in_as(player); signed_in != Outcome::acknowledged) return signed_in;
    // Reading begin() needs a set that is not empty, which the precondition has_offers sees to.
    const int piece = *player.offers.begin();
    player.withdrawal_unanswered = piece;
    const auto reply = client.ask("goumai_wq|" + std::to_string(piece) + "|3" + client.pair());
    if (!reply) return Outcome::server_gone;
    player.withdrawal_unanswered.reset();
    player.offers.erase(piece);  // withdrawn, or sold before
    return *reply == "xiajia_wq" ? Outcome::acknowledged : Outcome::refused;
}

std::vector<std::string> check_market(sqlite3* db, Player& player) {
    const auto row = player.registered ? account(db, player.name) : std::nullopt;
    if (!row) return {};
    // In market_sales goods = 0 marks pieces and goods = 1 items, whose ids could otherwise be
    // taken for each other.
    const auto sold_to = [&](int piece, std::int64_t buyer) {
        return number(db, "SELECT COUNT(*) FROM market_sales WHERE goods = 0 AND goods_id = ?1 AND buyer_id = ?2",
                      piece, buyer).value_or(0) > 0;
    };
    const auto sold_by = [&](int piece, std::int64_t seller) {
        return number(db, "SELECT COUNT(*) FROM market_sales WHERE goods = 0 AND goods_id = ?1 AND seller_id = ?2",
                      piece, seller).value_or(0) > 0;
    };
    const auto on_offer_by = [&](int piece, std::int64_t seller) {
        return number(db, "SELECT COUNT(*) FROM equipment WHERE id = ?1 AND player_id = ?2 AND offer_price > 0",
                      piece, seller).value_or(0) > 0;
    };
    // Unanswered changes: settled by what the store holds.
    if (player.purchase_unanswered && sold_to(*player.purchase_unanswered, row->id))
        player.bought.insert(*player.purchase_unanswered);
    // A piece listed just before the kill may have found a buyer since, so a sale proves the
    // listing as well as an open offer does.
    if (player.listing_unanswered && (on_offer_by(*player.listing_unanswered, row->id) ||
                                      sold_by(*player.listing_unanswered, row->id)))
        player.offers.insert(*player.listing_unanswered);
    // A withdrawal made before the kill left the piece in the bag: no longer an offer.
    if (player.withdrawal_unanswered && !on_offer_by(*player.withdrawal_unanswered, row->id))
        player.offers.erase(*player.withdrawal_unanswered);
    // The marks go whatever was found, since the store has now given its answer, and may_trade
    // lets the player trade again.
    player.purchase_unanswered.reset();
    player.listing_unanswered.reset();
    player.withdrawal_unanswered.reset();

    std::vector<std::string> faults;
    // Looked up among the sales and not among the player's equipment, as a bought piece may have
    // been offered and sold on since.
    for (const int piece : player.bought)
        if (!sold_to(piece, row->id))
            faults.push_back(player.name + ": acknowledged purchase of piece " + std::to_string(piece) + " is missing");
    for (const int piece : player.offers)
        if (!on_offer_by(piece, row->id) && !sold_by(piece, row->id))
            faults.push_back(player.name + ": acknowledged offer of piece " + std::to_string(piece) +
                             " is neither on offer nor sold");
    // Every piece the player started with or bought is somewhere, once.
    if (number(db, "SELECT COUNT(*) - COUNT(DISTINCT id) FROM equipment", 0, 0).value_or(0) != 0)
        faults.push_back("a piece is stored twice");
    return faults;
}

// --- the market's items --------------------------------------------------------------------

/// The starter stack the market test trades: the first tradable one that is not chests
/// (those the chest check counts).
const content::StarterKit::Items& traded_stack() {
    // Bound stacks are passed over. Without a fitting stack the item operations would have nothing
    // to trade, so this throws with the reason.
    static const content::StarterKit::Items stack = [] {
        const Content& content = shipped_content();
        for (const auto& items : content.starter.items)
            if (!items.bound && items.kind != content.chest.chest_kind) return items;
        throw std::logic_error("starter.json holds no tradable stack besides chests");
    }();
    return stack;
}

bool may_trade_items(const Player& player) {
    return may_trade(player) && !player.item_listing_unanswered && !player.item_purchase_unanswered &&
           !player.item_take_back_unanswered;
}

/// The fields of every record of a backpack or item offer reply.
std::vector<std::vector<std::string>> records_in(const std::string& reply) {
    // Keeps records of any length, unlike pieces_in, so callers have to test the size before they
    // read a field.
    std::vector<std::vector<std::string>> records;
    const auto parts = net::split_copy(reply, '|');
    for (std::size_t i = 1; i < parts.size(); ++i) records.push_back(net::split_copy(parts[i], '['));
    return records;
}

Outcome list_items(CrashClient& client, Player& player) {
    if (const Outcome signed_in = client.sign_in_as(player); signed_in != Outcome::acknowledged) return signed_in;
    const auto backpack = client.ask("get_wupin" + client.pair());
    if (!backpack) return Outcome::server_gone;
    // id [ kind [ count [ bound [ listed [ price
    std::int64_t held = 0;
    for (const auto& record : records_in(*backpack)) {
        if (record.size() < 4 || record[1] != std::to_string(traded_stack().kind) || record[3] != "0") continue;
        // Kept beyond this call: buy_items compares it with an offer's id to recognise the
        // player's own, and take_items_back names it in its request.
        player.stack_id = std::stoll(record[0]);
        held = std::stoll(record[2]);
    }
    if (!player.stack_id || held == 0) return Outcome::refused;
    // At most 3 and no more than the stack holds. The test above rules out 0, which matters
    // because the distribution needs its lower bound not to exceed its upper one.
    const std::int64_t count = std::uniform_int_distribution<std::int64_t>(1, std::min<std::int64_t>(3, held))(market_random());
    player.item_listing_unanswered = count;
    const auto reply = client.ask("wp_shangjia|" + std::to_string(*player.stack_id) + "|" +
                                  std::to_string(std::uniform_int_distribution<int>(1, 60)(market_random())) + "|" +
                                  std::to_string(count) + client.pair());
    if (!reply) return Outcome::server_gone;
    player.item_listing_unanswered.reset();
    if (!reply->starts_with("wp_shangjia|")) return Outcome::refused;
    player.items_listed += count;
    return Outcome::acknowledged;
}

/// Buys one to three of the cheapest offer of the traded kind; when that offer is the
/// player's own the same request takes them back, and it counts as that.
Outcome buy_items(CrashClient& client, Player& player) {
    if (const Outcome signed_in = client.sign_in_as(player); signed_in != Outcome::acknowledged) return signed_in;
    const std::string& name = shipped_content().items.names.at(static_cast<std::size_t>(traded_stack().kind));
    const auto offers = client.ask("wupin_ss|" + name + client.pair());
    if (!offers) return Outcome::server_gone;
    if (!offers->starts_with("get_jy_wp|")) return Outcome::refused;  // none on offer
    // id [ kind [ listed [ unit price [ unit price
    const auto records = records_in(*offers);
    if (records.empty() || records.front().size() < 5) return Outcome::refused;
    const auto& offer = records.front();
    const std::int64_t id = std::stoll(offer[0]);
    const std::int64_t count =
        std::uniform_int_distribution<std::int64_t>(1, std::min<std::int64_t>(3, std::stoll(offer[2])))(market_random());
    // The same request buys from others and takes back from oneself. The two are marked apart
    // because check_items settles them by different sums.
    const bool own = player.stack_id == id;
    (own ? player.item_take_back_unanswered : player.item_purchase_unanswered) = count;
    const auto reply = client.ask("goumai_wp|" + offer[0] + "|" + std::to_string(count) + "|" + offer[4] + client.pair());
    if (!reply) return Outcome::server_gone;
    player.item_take_back_unanswered.reset();
    player.item_purchase_unanswered.reset();
    if (own && reply->starts_with("xinxi|下架成功")) {
        player.items_taken_back += count;
        return Outcome::acknowledged;
    }
    if (own || *reply != "goumai_wp") return Outcome::refused;  // sold out, repriced or short of gold meanwhile
    player.items_bought += count;
    return Outcome::acknowledged;
}

bool may_take_items_back(const Player& player) {
    // What others bought is not known here, so this may hold with nothing left on offer; the
    // server then refuses the request.
    return may_trade_items(player) && player.items_listed > player.items_taken_back;
}

Outcome take_items_back(CrashClient& client, Player& player) {
    if (const Outcome signed_in = client.sign_in_as(player); signed_in != Outcome::acknowledged) return signed_in;
    player.item_take_back_unanswered = 1;
    // The stack id is set by now: items_listed can exceed items_taken_back only after list_items
    // found the stack and stored its id.
    const auto reply = client.ask("goumai_wp|" + std::to_string(*player.stack_id) + "|1|1" + client.pair());
    if (!reply) return Outcome::server_gone;
    player.item_take_back_unanswered.reset();
    if (!reply->starts_with("xinxi|下架成功")) return Outcome::refused;  // sold meanwhile
    player.items_taken_back += 1;
    return Outcome::acknowledged;
}

/// What was listed is on offer, sold or taken back; the stack holds what the player began
/// with less what it listed, plus what it took back and bought; and across all accounts
/// no item of the kind was made or lost.
std::vector<std::string> check_items(sqlite3* db, Player& player) {
    const auto row = player.registered ? account(db, player.name) : std::nullopt;
    if (!row) return {};
    const int kind = traded_stack().kind;
    const std::int64_t held =
        number(db, "SELECT count FROM items WHERE player_id = ?1 AND kind = ?2 AND bound = 0", row->id, kind).value_or(0);
    const std::int64_t listed =
        number(db, "SELECT listed FROM items WHERE player_id = ?1 AND kind = ?2 AND bound = 0", row->id, kind).value_or(0);
    const std::int64_t sold =
        number(db, "SELECT COALESCE(SUM(count), 0) FROM market_sales WHERE goods = 1 AND seller_id = ?1", row->id)
            .value_or(0);
    const std::int64_t bought =
        number(db, "SELECT COALESCE(SUM(count), 0) FROM market_sales WHERE goods = 1 AND buyer_id = ?1", row->id)
            .value_or(0);
    // Unanswered changes: settled by what the store holds.
    if (player.item_purchase_unanswered && bought == player.items_bought + *player.item_purchase_unanswered)
        player.items_bought = bought;
    // Say 5 were acknowledged and the lost request listed 2 more. With 4 on offer, 2 sold and 1
    // taken back the store accounts for 7, which is 5 + 2, so the listing was made.
    if (player.item_listing_unanswered &&
        listed + sold + player.items_taken_back == player.items_listed + *player.item_listing_unanswered)
        player.items_listed += *player.item_listing_unanswered;
    // Say 7 were listed, 1 taken back, and a take-back of 2 got no answer. With 4 left on offer, 4
    // + 1 + 2 gives 7, so it happened; otherwise 6 would be on offer and the sum would be 9.
    if (player.item_take_back_unanswered &&
        listed + sold + player.items_taken_back + *player.item_take_back_unanswered == player.items_listed)
        player.items_taken_back += *player.item_take_back_unanswered;
    player.item_purchase_unanswered.reset();
    player.item_listing_unanswered.reset();
    player.item_take_back_unanswered.reset();

    std::vector<std::string> faults;
    const auto counts = [](std::int64_t value) { return std::to_string(value); };
    if (bought != player.items_bought)
        faults.push_back(player.name + ": bought " + counts(bought) + " items, acknowledged " + counts(player.items_bought));
    if (listed + sold + player.items_taken_back != player.items_listed)
        faults.push_back(player.name + ": " + counts(listed) + " items on offer and " + counts(sold) +
                         " sold disagree with the acknowledged listings and take-backs");
    // From a starter stack of 20, with 7 listed, 3 taken back and 2 bought, 18 must be in the
    // stack.
    const std::int64_t expected = traded_stack().count - player.items_listed + player.items_taken_back + bought;
    if (held != expected)
        faults.push_back(player.name + ": the stack holds " + counts(held) + " items, its trades say " + counts(expected));
    // Trades only move items between accounts, and each account began with the same stack, so held
    // and listed items together must come to that stack times the number of accounts.
    const std::int64_t accounts = number(db, "SELECT COUNT(*) FROM accounts", 0, 0).value_or(0);
    if (number(db, "SELECT COALESCE(SUM(count + listed), 0) FROM items WHERE kind = ?1", kind).value_or(0) !=
        accounts * traded_stack().count)
        faults.push_back("items of the traded kind were made or lost");
    return faults;
}

// --- the undo bin -----------------------------------------------------------------------------

bool may_take_back(const Player& player) {
    // An open chest decision has to be settled first, because a take-back records the number of
    // decisions as its place in chest_gold's replay.
    return player.registered && !player.chest_decision_unanswered && !player.take_back_unanswered;
}

/// The bin's newest entry (id ^ minutes ^ treasure); nothing when it is empty.
std::optional<std::vector<std::string>> newest_in_bin(CrashClient& client, bool& gone) {
    const auto bin = client.ask("get_fangqi" + client.pair());
    // Tells a lost server from an empty bin, as both return nothing.
    gone = !bin;
    if (!bin) return std::nullopt;
    const auto entries = net::split_copy(*bin, '|');
    if (entries.size() < 2 || entries[0] != "get_fangqi") return std::nullopt;
    // The treasure's own text may hold '^' too: it is all that follows the minutes.
    const std::string& text = entries[1];
    // The entry 12^5^a[1[7^x comes apart into 12, 5 and a[1[7^x.
    const std::size_t first = text.find('^');
    // Without a first '^' the second stays npos too, so the one test below covers both cases.
    const std::size_t second = first == std::string::npos ? first : text.find('^', first + 1);
    if (second == std::string::npos) return std::nullopt;
    return std::vector<std::string>{text.substr(0, first), text.substr(first + 1, second - first - 1),
                                    text.substr(second + 1)};
}

/// Wears the newest treasure of the bin again; with the bin empty, first opens a chest
/// and discards its treasure into it.
Outcome take_back(CrashClient& client, Player& player) {
    if (const Outcome signed_in = client.sign_in_as(player); signed_in != Outcome::acknowledged) return signed_in;
    bool gone = false;
    auto entry = newest_in_bin(client, gone);
    if (gone) return Outcome::server_gone;
    if (!entry) {
        const auto opened = client.ask("kai_baoxiang|" + client.pair());
        if (!opened) return Outcome::server_gone;
        if (!opened->starts_with("kai_baoxiang|")) return Outcome::refused;  // no chest left
        if (!client.settle()) return Outcome::server_gone;
        player.chest_decision_unanswered = true;
        const auto discarded = client.ask("fangqi" + client.pair());
        if (!discarded) return Outcome::server_gone;
        player.chest_decision_unanswered = false;
        if (*discarded != "zhuangbei2") return Outcome::refused;
        // This discard is a chest decision like any other and has to be counted, or check_chest
        // would find one record too many.
        ++player.chest_decisions;
        if (!client.settle()) return Outcome::server_gone;
        entry = newest_in_bin(client, gone);
        if (gone) return Outcome::server_gone;
        if (!entry) return Outcome::refused;
    }
    // The number of decisions places the take-back in chest_gold's replay, the treasure's text
    // gives its slot and level, and the bin id lets settle_take_back look for the entry.
    player.take_back_unanswered = Player::TakeBack{player.chest_decisions, (*entry)[2], std::stoll((*entry)[0])};
    const auto reply = client.ask("quhui_fabao|" + (*entry)[0] + client.pair());
    if (!reply) return Outcome::server_gone;
    // Copied out before the reset destroys it; it joins take_backs only if the server confirms.
    const Player::TakeBack back = *player.take_back_unanswered;
    player.take_back_unanswered.reset();
    if (*reply != "xinxi|" + std::string(relic_notice::taken_back)) return Outcome::refused;  // short of gold
    player.take_backs.push_back(back);
    return client.settle() ? Outcome::acknowledged : Outcome::server_gone;
}

/// An unanswered take-back happened when its entry has left the bin: nothing else takes
/// one out in the few minutes the test runs.
void settle_take_back(sqlite3* db, Player& player) {
    if (!player.take_back_unanswered) return;
    // An entry still in the bin means the take-back was not stored, and then the mark is dropped
    // without a record.
    if (number(db, "SELECT COUNT(*) FROM treasure_bin WHERE id = ?1", player.take_back_unanswered->entry) == 0)
        player.take_backs.push_back(*player.take_back_unanswered);
    player.take_back_unanswered.reset();
}

/// The taken-back treasure is worn in its slot, and the chest check's counts still hold.
std::vector<std::string> check_take_backs(sqlite3* db, Player& player) {
    const auto row = player.registered ? account(db, player.name) : std::nullopt;
    if (!row) return {};
    settle_take_back(db, player);
    if (player.take_backs.empty()) return {};
    const Player::TakeBack& last = player.take_backs.back();
    // A later keep may have replaced it: only a take-back after the last decision must show.
    if (last.after_decisions != player.chest_decisions) return {};
    const auto trigram = std::stoll(net::split_copy(last.treasure, '[').at(1));
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "SELECT treasure FROM worn_treasures WHERE player_id = ?1 AND trigram = ?2", -1, &statement,
                       nullptr);
    sqlite3_bind_int64(statement, 1, row->id);
    sqlite3_bind_int64(statement, 2, trigram);
    // Stays empty when the slot has no row, so a missing treasure is reported just like a wrong
    // one.
    std::string worn;
    if (sqlite3_step(statement) == SQLITE_ROW) worn = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    sqlite3_finalize(statement);
    if (worn != last.treasure) return {player.name + ": the treasure taken back is not worn"};
    return {};
}

// --- devouring a skin ----------------------------------------------------------------------

bool may_devour(const Player& player) {
    // Takes two skins still in hand, one to survive and one to be devoured. skins_made includes
    // devoured ones: 3 made and 1 devoured leave 2.
    return player.registered && !player.skin_unanswered && !player.devour_unanswered &&
           player.skins_made - player.devours >= 2;
}

/// Devours the second skin of the list into the first (the test wears none).
Outcome devour_skin(CrashClient& client, Player& player) {
    if (const Outcome signed_in = client.sign_in_as(player); signed_in != Outcome::acknowledged) return signed_in;
    const auto listing = client.ask("get_pifu|0" + client.pair());
    if (!listing) return Outcome::server_gone;
    const auto skins = net::split_copy(*listing, '|');
    if (skins.size() < 3 || skins[0] != "get_pifu") return Outcome::refused;
    const std::string survivor = net::split_copy(skins[1], '[')[0];
    const std::string victim = net::split_copy(skins[2], '[')[0];
    // The victim's id is kept because its absence from the skins table is what later proves the
    // devouring.
    player.devour_unanswered = std::stoll(victim);
    const auto reply = client.ask("tunshi_send|" + survivor + "|" + victim + client.pair());
    if (!reply) return Outcome::server_gone;
    player.devour_unanswered.reset();
    if (!reply->starts_with("tunshi_send|")) return Outcome::refused;  // short of gold, or the entries are full
    // skins_made stays as it is, so makings less devourings remain the number of stored skins.
    ++player.devours;
    return client.settle() ? Outcome::acknowledged : Outcome::server_gone;
}

/// An unanswered devouring happened when the devoured skin is gone.
void settle_devour(sqlite3* db, Player& player) {
    if (!player.devour_unanswered) return;
    if (number(db, "SELECT COUNT(*) FROM skins WHERE id = ?1", *player.devour_unanswered) == 0) {
        ++player.devours;
        player.counted_change_unanswered = true;
    }
    // Several checks call this; the reset lets only the first of them raise devours.
    player.devour_unanswered.reset();
}

// --- achievements ----------------------------------------------------------------------------

/// The index of the achievement that counts uses of `feature`.
int achievement_of(std::string_view feature) {
    // The position in this list is the number stored in the achievements table, so the order of
    // the entries in the content has to match the stored rows.
    const auto& achievements = shipped_content().quests.achievements;
    for (std::size_t i = 0; i < achievements.size(); ++i)
        if (achievements[i].goal.event == EventKind::feature_used && achievements[i].goal.feature == feature)
            return static_cast<int>(i);
    throw std::logic_error("no achievement counts \"" + std::string(feature) + "\"");
}

/// The gold of the player's finished achievements, each paid as it finished.
std::int64_t achievement_gold(sqlite3* db, std::int64_t id) {
    const auto& achievements = shipped_content().quests.achievements;
    std::int64_t gold = 0;
    // An achievement without a row gives an empty result, which is not equal to 1 and adds no
    // gold.
    for (std::size_t i = 0; i < achievements.size(); ++i)
        if (number(db, "SELECT done FROM achievements WHERE player_id = ?1 AND achievement = ?2", id,
                   static_cast<std::int64_t>(i)) == 1)
            gold += achievements[i].reward.gold;
    return gold;
}

/// An achievement's count commits in the transaction of the change it counts, so the
/// check below is exact for every player, whether or not the change's answer came.
constexpr bool counts_commit_with_their_change = true;

/// The counts of the skins made and devoured and of the mines searched: what the tables
/// hold of each is what its achievement has counted (up to its target), across any kill.
std::vector<std::string> check_achievements(sqlite3* db, Player& player) {
    const auto row = player.registered ? account(db, player.name) : std::nullopt;
    if (!row) return {};
    settle_devour(db, player);
    const std::int64_t skins = number(db, "SELECT COUNT(*) FROM skins WHERE player_id = ?1", row->id).value_or(0);
    const std::int64_t mines = number(db, "SELECT COUNT(*) FROM slots WHERE occupant = ?1", row->id).value_or(0);
    // What happened, as the tables tell it. A devoured skin was made as well, so 3 stored skins
    // and 1 devouring count as 4 makings.
    const std::pair<std::string_view, std::int64_t> counted[] = {
        {"skin_make", skins + player.devours}, {"skin_devour", player.devours}, {"mine_search", mines}};
    std::vector<std::string> faults;
    for (const auto& [feature, happened] : counted) {
        const int index = achievement_of(feature);
        const std::int64_t target = shipped_content().quests.achievements[static_cast<std::size_t>(index)].goal.target;
        const std::int64_t progress =
            number(db, "SELECT progress FROM achievements WHERE player_id = ?1 AND achievement = ?2", row->id, index)
                .value_or(0);
        const bool done =
            number(db, "SELECT done FROM achievements WHERE player_id = ?1 AND achievement = ?2", row->id, index) == 1;
        const bool exact = counts_commit_with_their_change || !player.counted_change_unanswered;
        // Both sides are capped at the target. With a target of 3 and 5 events, a progress of 3
        // passes and done must be set; with 2 events progress must be 2 and done unset.
        const bool wrong = exact ? std::min(progress, target) != std::min(happened, target) || done != (happened >= target)
                                 : progress > std::min(happened, target) || (done && happened < target);
        if (wrong)
            faults.push_back(player.name + ": the achievement for " + std::string(feature) + " counted " +
                             std::to_string(progress) + ", the tables hold " + std::to_string(happened));
    }
    return faults;
}

// --- an artifact battle ----------------------------------------------------------------------

bool may_fight_artifact(const Player& player) {
    return player.registered && !player.artifact_unanswered && !player.battle_unanswered;
}

/// The easiest dungeon of the first artifact: a win drops its copies.
Outcome fight_artifact(CrashClient& client, Player& player) {
    if (const Outcome signed_in = client.sign_in_as(player); signed_in != Outcome::acknowledged) return signed_in;
    player.artifact_unanswered = true;
    const auto reply = client.ask("shenqi_bat|0|0" + client.pair());
    if (!reply) return Outcome::server_gone;
    if (*reply != "shenqi_bat") {
        player.artifact_unanswered = false;
        return Outcome::refused;  // none left today, or another battle runs
    }
    // The battle plays, then its settlement comes after the commit.
    std::optional<std::string> settlement;
    // Two lines end a battle: one that starts with bat_js_sl2| and the bare bat_js_sb, after which
    // no artifacts are added.
    while ((settlement = client.next()) && !settlement->starts_with("bat_js_sl2|") && *settlement != "bat_js_sb") {
    }
    if (!settlement) return Outcome::server_gone;
    // Raised before the outcome is looked at, since a lost battle uses up one of the day's battles
    // too.
    ++player.artifact_battles;
    if (*settlement != "bat_js_sb") player.artifacts_won += shipped_content().relics.artifacts.drops[0];
    player.artifact_unanswered = false;
    return client.settle() ? Outcome::acknowledged : Outcome::server_gone;
}

/// The day's battles count every settled one, and the artifacts are what the wins dropped.
std::vector<std::string> check_artifacts(sqlite3* db, Player& player) {
    const auto row = player.registered ? account(db, player.name) : std::nullopt;
    if (!row) return {};
    const std::int64_t used = number(db, "SELECT used FROM artifact_battles WHERE player_id = ?1", row->id).value_or(0);
    const std::int64_t held =
        number(db, "SELECT COALESCE(SUM(count), 0) FROM artifacts WHERE player_id = ?1", row->id).value_or(0);
    // One battle more than acknowledged means the lost one was settled, and the artifacts tell
    // how. With 6 known and a drop of 2, holding 8 means a win and holding 6 a defeat.
    if (player.artifact_unanswered && used == player.artifact_battles + 1) {
        ++player.artifact_battles;
        if (held == player.artifacts_won + shipped_content().relics.artifacts.drops[0])
            player.artifacts_won = static_cast<int>(held);
    }
    player.artifact_unanswered = false;
    std::vector<std::string> faults;
    if (used != player.artifact_battles)
        faults.push_back(player.name + ": " + std::to_string(used) + " artifact battles counted, " +
                         std::to_string(player.artifact_battles) + " settled");
    if (held != player.artifacts_won)
        faults.push_back(player.name + ": " + std::to_string(held) + " artifacts held, the wins dropped " +
                         std::to_string(player.artifacts_won));
    return faults;
}

// A row with nullptr leaves its check to another row: check_market covers buying and withdrawing
// pieces, check_items buying items and taking them back. If checks run in this order, registration
// is settled before the others ask for it, and check_gold, called by the bonus check, sees an open
// boss battle before check_boss clears it.
const std::array<Operation, 17> operations{{
    {"register", 2, any_player, register_player, check_registration},
    {"change password", 3, registered, change_password, check_password},
    {"claim the daily bonus", 2, may_claim, claim_bonus, check_bonus},
    {"open a chest and decide", 3, registered, open_and_decide, check_chest},
    {"make a skin", 2, may_make_skin, make_skin, check_skins},
    {"search a mine", 2, may_search, search_mine, check_mines},
    // Its gold is checked with the others' (check_gold): all add to one balance.
    {"fight the world boss", 3, may_fight, fight_boss, check_boss},
    {"list a piece", 3, may_trade, list_piece, check_market},
    {"buy a piece", 3, may_trade, buy_piece, nullptr},
    {"withdraw a piece", 1, has_offers, withdraw_piece, nullptr},
    {"list items", 2, may_trade_items, list_items, check_items},
    {"buy items", 3, may_trade_items, buy_items, nullptr},
    {"take items back", 1, may_take_items_back, take_items_back, nullptr},
    {"take a treasure back from the bin", 2, may_take_back, take_back, check_take_backs},
    // What the achievements counted is checked against every counted change here.
    {"devour a skin", 2, may_devour, devour_skin, check_achievements},
    {"fight an artifact battle", 2, may_fight_artifact, fight_artifact, check_artifacts},
}};

}  // namespace

// Returns the first line that is not on the list of pushes, or nothing when the server is gone. A
// new kind of push has to be added there, or it would be taken for an answer. Balance lines are
// skipped too, so callers wait for theirs with read_until after the answer.
std::optional<std::string> CrashClient::ask(const std::string& request) {
    if (!line_.send_raw(request + ";")) return std::nullopt;
    while (auto reply = line_.next()) {
        // Other players' trades push to this player at any time: none of them is an answer.
        const bool pushed = reply->starts_with("chat|") || reply->starts_with("jb_b|") ||
                            reply->starts_with("jb|") ||
                            reply->starts_with("wq_sl|") || reply->starts_with("wuqi_add|") ||
                            reply->starts_with("wupin_jian2|") || reply->starts_with("wupin_add2|") ||
                            reply->starts_with("xinxi|收到一封邮件");
        if (!pushed) return reply;
    }
    return std::nullopt;
}

// Throws away the lines before the match, so a caller that needs one of them has to read it first.
bool CrashClient::read_until(std::string_view prefix) {
    while (const auto reply = next())
        if (reply->starts_with(prefix)) return true;
    return false;
}

// Needs the pair_ of a sign-in. False means the server went away before the answer came.
bool CrashClient::settle() {
    // The one-line answer to a request sent now comes after everything sent before it.
    return line_.send_raw("get_shuxing" + pair_ + ";") && read_until("get_shuxing|");
}

Outcome CrashClient::sign_in_as(Player& player) {
    // Compares addresses, so a Player has to stay at one place in memory while a client uses it.
    if (signed_in_ == &player) return Outcome::acknowledged;
    // Cleared before the attempt, so a failed login does not leave the earlier player noted as
    // signed in.
    signed_in_ = nullptr;
    // The confirmed password goes first, then an attempted one if there is any. The list holds
    // copies, so the reset of new_password inside the loop does not disturb it.
    for (const std::optional<std::string>& password : {std::optional(player.password), player.new_password}) {
        if (!password) continue;
        const auto reply = ask("login|" + player.name + "|" + *password + "|1.3");
        if (!reply) return Outcome::server_gone;
        if (!reply->starts_with("login|")) continue;
        const auto parts = net::split_copy(*reply, '|');
        // The two values from the login reply go at the end of later requests. settle already
        // sends them, so they have to be set before it runs.
        pair_ = "|" + parts.at(1) + "|" + parts.at(2);
        // Whatever features send on sign-in follows.
        if (!settle()) return Outcome::server_gone;
        // The password that worked is the stored one, so a login settles an unanswered change
        // without a look at the database.
        player.password = *password;
        player.new_password.reset();
        signed_in_ = &player;
        return Outcome::acknowledged;
    }
    return Outcome::refused;
}

// The span points at an array with static storage, so it stays valid for the whole run.
std::span<const Operation> crash_operations() { return operations; }

// Gives one JSON entry without braces, for a caller to put into an object. The highest of the
// three unlock levels is taken so that skins, mines and artifacts are all open: levels 20, 35 and
// 30 give 35.
std::string crash_server_settings() {
    const Content& content = shipped_content();
    return "\"starting_level\": " +
           std::to_string(std::max({content.skins.unlock_level, content.mines.unlock_level,
                                    content.relics.artifacts.unlock_level}));
}

// Relies on registration being the first row of the table.
const Operation& making_operation() { return operations[0]; }

}  // namespace pq::server::testing
