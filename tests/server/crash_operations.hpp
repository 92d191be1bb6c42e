#pragma once

// The operations the crash test runs against a server that may be killed at any moment,
// each with what it must find in the database afterwards. A feature whose commands change
// stored data adds its operation here: what it sends, which answer acknowledges it, what
// an acknowledged (or unanswered) change leaves in the tables.

#include <cstdint>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "line_client.hpp"

struct sqlite3;

namespace pq::server::testing {

/// What the test believes of one player: the changes the server acknowledged, and the one
/// it was asked for when the answer never came (it may or may not have been made).
struct Player {
    std::string name;
    std::string password;                     ///< the acknowledged one
    std::optional<std::string> new_password;  ///< asked for, not acknowledged
    bool registered = false;
    bool registration_unanswered = false;
    bool bonus_claimed = false;
    bool bonus_unanswered = false;
    int password_changes = 0;  ///< asked for so far, to make each new password differ
    int chest_decisions = 0;       ///< treasures kept or discarded, acknowledged
    bool chest_decision_unanswered = false;
    int skins_made = 0;        ///< acknowledged, devoured ones included
    bool skin_unanswered = false;
    int devours = 0;           ///< skins devoured into another, acknowledged
    std::optional<std::int64_t> devour_unanswered;  ///< the id of the skin to be devoured
    int artifact_battles = 0;  ///< settled, won or lost
    int artifacts_won = 0;     ///< what the won ones dropped
    bool artifact_unanswered = false;  ///< a battle began and its settlement never came
    /// A treasure taken back from the undo bin, after that many chest decisions.
    struct TakeBack {
        int after_decisions = 0;
        std::string treasure;
        std::int64_t entry = 0;  ///< its id in the bin
    };
    std::vector<TakeBack> take_backs;  ///< acknowledged
    std::optional<TakeBack> take_back_unanswered;
    /// An unanswered skin, devouring or search turned out made: the kill may have come
    /// between it and its achievement's count.
    bool counted_change_unanswered = false;
    int mines_searched = 0;    ///< acknowledged searches of mines nobody held
    bool search_unanswered = false;
    std::int64_t battle_gold = 0;     ///< what acknowledged world-boss battles paid
    bool battle_unanswered = false;   ///< a boss battle began and its settlement never came
    // The market: piece ids
    std::set<int> offers;                   ///< listed, acknowledged, not withdrawn (maybe sold since)
    std::set<int> bought;                   ///< acknowledged purchases
    std::optional<int> listing_unanswered;  ///< each: asked for, the answer never came
    std::optional<int> purchase_unanswered;
    std::optional<int> withdrawal_unanswered;
    // The market's items: the tradable stack every account starts with, counted in items
    std::optional<std::int64_t> stack_id;     ///< learnt from the backpack before the first listing
    std::int64_t items_listed = 0;            ///< acknowledged listings
    std::int64_t items_taken_back = 0;        ///< acknowledged
    std::int64_t items_bought = 0;            ///< acknowledged, from others' offers
    std::optional<std::int64_t> item_listing_unanswered;  ///< each: the count asked for
    std::optional<std::int64_t> item_purchase_unanswered;
    std::optional<std::int64_t> item_take_back_unanswered;
};

/// How an operation went.
enum class Outcome { acknowledged, refused, server_gone };

/// One client's connection, signed in as at most one player at a time.
class CrashClient {
public:
    explicit CrashClient(std::uint16_t port) : line_(port) {}

    /// Sends `request` and returns its answer, passing over what other players' trades push
    /// meanwhile (chat lines, sale mail notices, balances); nothing when the server is gone.
    std::optional<std::string> ask(const std::string& request);
    /// The next reply, or nothing when the server is gone.
    std::optional<std::string> next() { return line_.next(); }

    /// Reads replies up to the first one that starts with `prefix`; false when the
    /// server is gone first.
    bool read_until(std::string_view prefix);
    /// Reads every reply still coming for what was sent so far: false when the server is
    /// gone first.
    bool settle();

    /// Signs in as `player` (its acknowledged password, else the unanswered new one, which
    /// is then the acknowledged one), unless it is signed in as that player already.
    Outcome sign_in_as(Player& player);
    /// "|sjs|szzz" of the current sign-in.
    const std::string& pair() const { return pair_; }
    const Player* signed_in() const { return signed_in_; }

private:
    LineClient line_;
    std::string pair_;
    const Player* signed_in_ = nullptr;
};

/// An operation: how often it is picked, which players it can act on, how it runs, and
/// what the database must hold for a player afterwards.
struct Operation {
    std::string_view name;
    int weight;
    /// Whether it can act on `player` (registration acts on a new one and ignores it).
    bool (*ready)(const Player& player);
    Outcome (*run)(CrashClient& client, Player& player);
    /// Called after the server was killed, with the database at rest: checks what the
    /// player's acknowledged changes must have left and settles unanswered ones by what
    /// is there. Returns a description of each fault. Null when another operation's check
    /// covers this one's changes too.
    std::vector<std::string> (*check)(sqlite3* db, Player& player);
};

/// Registering, changing the password, claiming the daily bonus, opening a chest and
/// deciding on its treasure, taking a discarded treasure back from the undo bin, making a
/// skin and devouring one into another, searching a mine, fighting the world boss (the
/// server runs with a fast battle clock, no challenge cooldown and a boss that never falls)
/// and an artifact's dungeon, and listing, buying and withdrawing pieces and part of a
/// stack on the market; the achievements those count are checked with them.
std::span<const Operation> crash_operations();

/// What the server is started with: players begin at the level that opens skins and mines.
std::string crash_server_settings();

/// The operation that makes the player it is given (registration).
const Operation& making_operation();

}  // namespace pq::server::testing
