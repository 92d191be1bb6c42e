#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <tuple>
#include <vector>

#include "server/context.hpp"
#include "server/game/events.hpp"
#include "server/reply.hpp"
#include "server/storage/database.hpp"
#include "server/storage/equipment_store.hpp"
#include "server/storage/hero_store.hpp"
#include "server/storage/item_store.hpp"

namespace pq::server {

class Services;

/// The one way gold, items, fruits, equipment, heroes and experience change hands.
///
/// A ledger is one command's change: it opens the transaction, writes through the
/// stores, and notes what the client must be told. `commit()` reads the final balances,
/// commits, then sends the replies queued with `reply` and the pushes each change needs
/// (`jb_b` and `jb`, `wupin_add`, `wupin_add2`, `wupin_jian`, `wuqi_add`, `wq_sl`,
/// `get_juese`, `now_jy`, `jy`, `level`, `get_beibao`, `get_ggt`, `shuangbei`). Its
/// events are published just before the commit, so what they change commits with it. A
/// ledger that ends
/// uncommitted (a refusal, an exception) rolls back and sends nothing, so a player is
/// never told of a change that did not happen.
///
///     Ledger ledger(context);
///     if (!ledger.pay_gold(player, price)) return refuse(context, notice::no_gold);
///     ledger.grant_items(player, kind, 1, false);
///     ledger.reply(Reply("qianghua"));
///     ledger.commit();
class Ledger {
public:
    /// A change made for the player whose request `context` carries: their replies go
    /// back on that connection, other players' pushes through the server.
    explicit Ledger(Context& context);
    /// A change nobody asked for (a battle won, a timer): every push goes through the server.
    explicit Ledger(Services& services);
    Ledger(const Ledger&) = delete;
    Ledger& operator=(const Ledger&) = delete;

    Services& services() { return services_; }

    // --- gold ---------------------------------------------------------------------------------
    std::int64_t gold(PlayerId player);
    /// Takes `amount`; false, changing nothing, when the player has less.
    bool pay_gold(PlayerId player, std::int64_t amount);
    void grant_gold(PlayerId player, std::int64_t amount);

    // --- backpack items -----------------------------------------------------------------------
    /// Held items of `kind`, bound and tradable together.
    std::int64_t items_held(PlayerId player, int kind);
    /// Takes `count` of `kind`, bound stacks first (a player keeps what they could sell);
    /// false, changing nothing, when the player holds fewer.
    bool spend_items(PlayerId player, int kind, std::int64_t count);
    /// Adds to the stack of that kind and binding, making it when there is none; a stack
    /// stops at the largest count the client can show, the rest is lost and said so.
    void grant_items(PlayerId player, int kind, std::int64_t count, bool bound);

    // --- attribute fruits ---------------------------------------------------------------------
    std::int64_t fruits(PlayerId player, int kind);
    bool spend_fruits(PlayerId player, int kind, std::int64_t count);
    void grant_fruits(PlayerId player, int kind, std::int64_t count);

    // --- equipment and heroes -----------------------------------------------------------------
    /// Puts a new piece into the bag. When the bag is full the piece is sold at once for
    /// its price, and the player is told; nothing is returned then.
    std::optional<PieceId> grant_piece(PlayerId player, Piece piece);
    /// A piece won in battle: recycled into its price in gold when the player's recycle
    /// switch for its quality is on, else put into the bag as `grant_piece` does. A full
    /// bag first makes room by selling its free piece worth least (quality, then price) when
    /// that is worth less than the drop, so a drop is sold only when nothing free in the
    /// bag is worth less.
    std::optional<PieceId> grant_drop(PlayerId player, Piece piece);
    /// Notes that the player's equipment changed (count pushed at commit).
    void equipment_changed(PlayerId player) { equipment_.insert(player); }
    /// Adds a hero; when the roster is full the hero is turned into gold and the player told.
    std::optional<HeroId> grant_hero(PlayerId player, int kind, int grade);
    /// Notes that the player's roster changed (the roster is sent again at commit).
    void roster_changed(PlayerId player) { roster_.insert(player); }

    // --- the market ---------------------------------------------------------------------------
    /// Puts a bag piece on offer at `price`: out of the bag (and its count) until it is
    /// bought or withdrawn.
    void offer_piece(PlayerId seller, PieceId piece, std::int64_t price);
    /// Ends a piece's offer and puts it into `to`'s bag: the buyer's, or back its seller's.
    void hand_over_piece(Piece piece, PlayerId to);
    /// Moves `count` of a tradable stack's held items into its offer, at `price` each
    /// (the price of everything the stack offers). The caller has checked the count.
    void offer_items(PlayerId seller, const ItemStack& stack, std::int64_t count, std::int64_t price);
    /// Takes `count` out of a stack's offer: to `to`'s tradable stack of that kind, which
    /// is the stack itself when `to` is its seller.
    void take_offered_items(PlayerId seller, const ItemStack& stack, std::int64_t count, PlayerId to);

    // --- experience ---------------------------------------------------------------------------
    /// Adds experience, raising the level as often as it fills, up to the top level.
    void grant_experience(PlayerId player, std::int64_t amount);
    /// A rebirth: back to level 1 with no experience and every attribute point of both
    /// fighters unspent (fruit raises stay; they were bought, not earned by levels).
    void restart_levels(PlayerId player);
    /// "current/needed", the experience line as it stands in this change.
    std::string experience_text(PlayerId player);

    // --- timed rewards ------------------------------------------------------------------------
    /// Notes that the player's membership changed (the welfare panel is sent at commit).
    void membership_changed(PlayerId player) { membership_.insert(player); }
    /// Notes that the player's double-reward time changed (its label is sent at commit).
    void double_reward_changed(PlayerId player) { double_reward_.insert(player); }

    // --- replies and events -------------------------------------------------------------------
    /// A reply to the player who asked, sent after the commit in the order given.
    void reply(Reply reply);
    /// A reply to any player, sent after the commit.
    void push(PlayerId player, Reply reply);
    void announce(GameEvent event);

    /// Publishes the events, commits, then sends. Once only. Inside a `CommitGroup` the sending
    /// waits for the group's commit.
    void commit();

private:
    /// Sells the full bag's piece worth least, if it is worth less than `drop` and neither
    /// worn nor locked, telling the player; false when there is none.
    bool make_room_for(PlayerId player, const Piece& drop);

    struct Message {
        std::optional<PlayerId> player;  ///< none: to the one who asked
        Reply reply;
    };
    using StackKey = std::tuple<PlayerId, int, bool>;
    struct StackChange {
        std::int64_t before = 0;
        bool made = false;
    };

    void note_stack(PlayerId player, int kind, bool bound, std::int64_t before, bool made);
    void queue_balances(std::vector<Message>& out);
    static void send(Services& services, Context* context, const Message& message);

    Services& services_;
    Context* context_;
    Transaction transaction_;
    std::vector<Message> messages_;
    std::vector<GameEvent> events_;
    std::set<PlayerId> gold_;
    std::vector<std::pair<StackKey, StackChange>> stacks_;  ///< in the order first touched
    std::set<StackKey> offers_;  ///< stacks whose offer changed: pushed with both counts
    std::set<PlayerId> fruits_;
    std::set<PlayerId> equipment_;
    std::set<PlayerId> roster_;
    std::set<PlayerId> membership_;
    std::set<PlayerId> double_reward_;
    std::map<PlayerId, int> levels_before_;
    bool committed_ = false;
};

}  // namespace pq::server
