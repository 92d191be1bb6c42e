/*
 * Carries one change to players' belongings from its first write to the messages about it. The
 * methods write to the stores inside the ledger's transaction and note whose gold, stacks, pieces
 * or levels were touched, while replies, pushes and events wait in lists. commit turns the notes
 * into messages showing the final state, publishes the events to the listeners and commits.
 * Without that last call no message is sent and no event is published, which is why commands can
 * return early after a refusal.
 */
#include "server/game/ledger.hpp"

#include <algorithm>
#include <string>

#include "server/game/pushes.hpp"
#include "server/game/records.hpp"
#include "server/services.hpp"

namespace pq::server {

namespace {

// What the player reads when something could not be kept whole.
std::string auto_sold_text(std::string_view name, std::int64_t gold) {
    return "背包已满," + std::string(name) + "已自动出售,获得" + std::to_string(gold) + "金币";
}

}  // namespace

// The transaction opens with the ledger, so whatever the command reads after this line is read
// inside it.
Ledger::Ledger(Context& context) : services_(context.services()), context_(&context), transaction_(services_.db) {}

// For changes no command asked for. There is no asker here, so a message queued with reply() would
// reach nobody; use push() with a player.
Ledger::Ledger(Services& services) : services_(services), context_(nullptr), transaction_(services.db) {}

// --- gold ---------------------------------------------------------------------------------------

std::int64_t Ledger::gold(PlayerId player) { return services_.wallets.gold(player); }

// Returns false, with nothing taken, when the player cannot afford the amount. Zero succeeds and
// queues no balance message; a negative amount is a programming error and throws. The player is
// only noted here, so several payments in one change send the balance once.
bool Ledger::pay_gold(PlayerId player, std::int64_t amount) {
    if (amount < 0) throw std::logic_error("pay_gold with a negative amount");
    if (amount == 0) return true;
    if (!services_.wallets.take_gold(player, amount)) return false;
    gold_.insert(player);
    return true;
}

// Each call announces its own gain, while the balance message is shared by the whole change.
void Ledger::grant_gold(PlayerId player, std::int64_t amount) {
    if (amount < 0) throw std::logic_error("grant_gold with a negative amount");
    if (amount == 0) return;
    services_.wallets.add_gold(player, amount);
    gold_.insert(player);
    announce({player, EventKind::gold_gained, amount});
}

// --- items --------------------------------------------------------------------------------------

std::int64_t Ledger::items_held(PlayerId player, int kind) { return services_.items.held(player, kind); }

// Notes the count a stack had before this change, so that queue_balances can tell whether it rose
// or fell overall. A stack of 10 that gains 5 and loses 8 ends at 7 and is reported as fallen.
// `made` is likewise kept from the first touch: a stack created and then partly spent is still
// sent as new.
void Ledger::note_stack(PlayerId player, int kind, bool bound, std::int64_t before, bool made) {
    // Only the first touch of a stack in this change records where it started.
    const StackKey key{player, kind, bound};
    for (const auto& [touched, change] : stacks_)
        if (touched == key) return;
    stacks_.emplace_back(key, StackChange{before, made});
}

bool Ledger::spend_items(PlayerId player, int kind, std::int64_t count) {
    if (count < 0) throw std::logic_error("spend_items with a negative count");
    if (count == 0) return true;
    // The total is checked before either stack is touched, so a refusal leaves both as they were.
    if (items_held(player, kind) < count) return false;
    // Bound items go first, which saves the tradable ones: with 3 bound and 5 tradable, spending 4
    // empties the bound stack and leaves 4 tradable.
    for (const bool bound : {true, false}) {
        const auto stack = services_.items.stack(player, kind, bound);
        if (!stack || stack->count == 0) continue;
        const std::int64_t taken = std::min(count, stack->count);
        note_stack(player, kind, bound, stack->count, false);
        services_.items.set_count(player, kind, bound, stack->count - taken);
        count -= taken;
        if (count == 0) break;
    }
    return true;
}

void Ledger::grant_items(PlayerId player, int kind, std::int64_t count, bool bound) {
    if (count < 0) throw std::logic_error("grant_items with a negative count");
    // An unknown kind is skipped silently, without a message or an event, so one bad entry in a
    // reward does not fail the rest.
    if (count == 0 || !services_.content.items.is_kind(kind)) return;
    const bool made = services_.items.ensure_stack(player, kind, bound);
    // The stack can be dereferenced unchecked because ensure_stack has just run for the same key.
    const std::int64_t before = services_.items.stack(player, kind, bound)->count;
    note_stack(player, kind, bound, before, made);
    const std::int64_t cap = services_.content.items.max_stack;
    // What exceeds the cap is lost, and the player is told: with a cap of 999, a stack of 990
    // given 20 ends at 999. The event below still carries the full 20.
    const std::int64_t after = std::min(cap, before + count);
    services_.items.set_count(player, kind, bound, after);
    if (after - before < count) {
        push(player, notice(services_.content.items.names[static_cast<std::size_t>(kind)] + "已经满了"));
    }
    announce({player, EventKind::item_gained, count, kind});
}

// --- fruits -------------------------------------------------------------------------------------

std::int64_t Ledger::fruits(PlayerId player, int kind) {
    // The kind is used as an index without a check, so callers must pass a valid one. Spending and
    // granting fruits both rely on this.
    return services_.items.fruits(player)[static_cast<std::size_t>(kind)];
}

// Unlike spend_items, a negative count is refused, not thrown. Zero succeeds and still sends the
// fruit panel.
bool Ledger::spend_fruits(PlayerId player, int kind, std::int64_t count) {
    const std::int64_t held = fruits(player, kind);
    if (count < 0 || held < count) return false;
    services_.items.set_fruits(player, kind, held - count);
    fruits_.insert(player);
    return true;
}

// Fruits share the items' stack cap, but what goes beyond it is dropped without a notice, and no
// event is announced.
void Ledger::grant_fruits(PlayerId player, int kind, std::int64_t count) {
    if (count <= 0) return;
    const std::int64_t held = fruits(player, kind);
    services_.items.set_fruits(player, kind, std::min(services_.content.items.max_stack, held + count));
    fruits_.insert(player);
}

// --- equipment and heroes -----------------------------------------------------------------------

std::optional<PieceId> Ledger::grant_piece(PlayerId player, Piece piece) {
    // Returns no id when the bag is full: the piece was then sold for gold and never stored.
    // Callers must not take an empty result for a failure to be made good.
    const auto& rules = services_.content.equipment;
    if (services_.equipment.count(player) >= rules.bag_capacity) {
        const std::int64_t price = rules.sell_price(piece.level, piece.quality, piece.enhancement);
        grant_gold(player, price);
        const std::string name = rules.piece_name(piece.level, piece.kind);
        push(player, notice(auto_sold_text(name, price)));
        return std::nullopt;
    }
    // A new piece goes into the bag, whatever `worn` the caller left in it. The id from the store
    // is filled in before the record for the client is built.
    piece.worn = 0;
    piece.id = services_.equipment.add(player, piece);
    push(player, Reply("wuqi_add").field(records::wuqi(piece)));
    equipment_changed(player);
    announce({player, EventKind::piece_gained, piece.level, piece.quality});
    return piece.id;
}

// Takes a battle drop through three outcomes: recycled for gold, swapped in for a lesser piece of
// a full bag, or handed to grant_piece as it is. An empty result means the drop became gold.
std::optional<PieceId> Ledger::grant_drop(PlayerId player, Piece piece) {
    const auto& switches = services_.content.chest.recycle_switch_quality;
    const auto on = services_.chests.recycle(player);
    for (std::size_t k = 0; k < switches.size(); ++k) {
        // Each switch stands for one quality. Recycling comes before the bag is looked at, so an
        // unwanted drop never pushes out a stored piece.
        if (!on[k] || switches[k] != piece.quality) continue;
        grant_gold(player, services_.content.equipment.sell_price(piece.level, piece.quality, piece.enhancement));
        announce({player, EventKind::feature_used, piece.level, piece.quality, "recycle"});
        return std::nullopt;
    }
    // The result can be ignored: if no room was made, grant_piece finds the bag still full and
    // sells the drop.
    if (services_.equipment.count(player) >= services_.content.equipment.bag_capacity) make_room_for(player, piece);
    return grant_piece(player, std::move(piece));
}

// Sells the least worthy piece if it is worth less than `drop`. Returns false, with nothing
// changed, when each piece is worn, locked or at least as good.
bool Ledger::make_room_for(PlayerId player, const Piece& drop) {
    const auto& rules = services_.content.equipment;
    const auto price = [&rules](const Piece& p) { return rules.sell_price(p.level, p.quality, p.enhancement); };
    const auto name = [&rules](const Piece& p) {
        return rules.qualities[static_cast<std::size_t>(p.quality)].name + rules.kinds[static_cast<std::size_t>(p.kind)].name;
    };
    const std::vector<Piece> pieces = services_.equipment.pieces(player);
    // Worth is quality first, then price (level and enhancement): the bag keeps its best.
    const auto worth = [&price](const Piece& p) { return std::pair(p.quality, price(p)); };
    const Piece* worst = nullptr;
    for (const Piece& piece : pieces) {
        // Pairs compare quality first, so a piece of quality 2 priced 900 gives way to a drop of
        // quality 3 priced 100. Equal worth is no reason to swap.
        if (piece.worn != 0 || piece.locked || worth(piece) >= worth(drop)) continue;
        if (worst == nullptr || worth(piece) < worth(*worst)) worst = &piece;
    }
    if (worst == nullptr) return false;
    // `worst` points into the local list, not the store, so it can still be read after the
    // removal.
    services_.equipment.remove(worst->id);
    grant_gold(player, price(*worst));
    push(player, notice("背包已满,已出售" + name(*worst) + "获得" + std::to_string(price(*worst)) + "金币,换入" +
                        name(drop)));
    push(player, pushes::equipment(services_, player));  // the bag without it; the drop follows
    return true;
}

// With a full roster the hero is paid out in gold and no id is returned. Grade 2 pays the second
// entry of the star-up costs; grade 0 has no such cost and pays a flat 200.
std::optional<HeroId> Ledger::grant_hero(PlayerId player, int kind, int grade) {
    const auto& rules = services_.content.heroes;
    if (services_.heroes.count(player) >= rules.roster_cap) {
        // A full roster keeps the hero's worth: what raising one to its grade costs.
        const std::int64_t worth = grade > 0 ? rules.star_up_gold[static_cast<std::size_t>(grade - 1)] : 200;
        grant_gold(player, worth);
        push(player, notice("角色已满,新角色换成了" + std::to_string(worth) + "金币"));
        return std::nullopt;
    }
    const HeroId id = services_.heroes.add(player, kind, grade, 0);
    roster_changed(player);
    announce({player, EventKind::hero_gained, 1, kind});
    return id;
}

// --- the market ---------------------------------------------------------------------------------

void Ledger::offer_piece(PlayerId seller, PieceId piece, std::int64_t price) {
    // Offers need a real price; anything else throws before the piece is touched.
    if (price <= 0) throw std::logic_error("offer_piece without a price");
    services_.equipment.set_offer(piece, price);
    equipment_changed(seller);
}

// Moves the piece and tells only its new owner. The gold and any word to the seller are the
// caller's part. `piece` is a copy, so clearing `worn` affects just the record sent.
void Ledger::hand_over_piece(Piece piece, PlayerId to) {
    services_.equipment.hand_over(piece.id, to);
    piece.worn = 0;
    push(to, Reply("wuqi_add").field(records::wuqi(piece)));
    equipment_changed(to);
}

// Moves items from the free count to the listed one. A stack has one price, so a further offer
// reprices what was listed before: 10 free and 2 listed, offering 3 more, become 7 and 5 at the
// new price. Bound stacks cannot be offered.
void Ledger::offer_items(PlayerId seller, const ItemStack& stack, std::int64_t count, std::int64_t price) {
    if (count <= 0 || count > stack.count || stack.bound) throw std::logic_error("offer_items beyond the stack");
    services_.items.set_offer(stack.id, stack.count - count, stack.listed + count, price);
    offers_.insert({seller, stack.kind, stack.bound});
}

// Serves both a sale and a withdrawal. When `to` is the seller the items return to the free count;
// otherwise they leave the seller's stack and reach the buyer as tradable. The new counts are
// worked out from `stack`, so it must have been read in this same change.
void Ledger::take_offered_items(PlayerId seller, const ItemStack& stack, std::int64_t count, PlayerId to) {
    if (count <= 0 || count > stack.listed) throw std::logic_error("take_offered_items beyond the offer");
    const std::int64_t listed = stack.listed - count;
    // An offer that ends keeps no price, so the stack shows none.
    const std::int64_t price = listed > 0 ? stack.price : 0;
    if (to == seller) {
        services_.items.set_offer(stack.id, stack.count + count, listed, price);
    } else {
        services_.items.set_offer(stack.id, stack.count, listed, price);
        grant_items(to, stack.kind, count, false);
    }
    offers_.insert({seller, stack.kind, stack.bound});
}

// --- experience ---------------------------------------------------------------------------------

void Ledger::grant_experience(PlayerId player, std::int64_t amount) {
    // Amounts of zero or less and players without an account are ignored.
    if (amount <= 0) return;
    const auto account = services_.accounts.find(player);
    if (!account) return;
    const auto& progression = services_.content.progression;
    // Keeps the level from before the first grant, so several grants in one change are reported as
    // one rise.
    levels_before_.try_emplace(player, account->level);
    int level = account->level;
    std::int64_t experience = services_.progress.progress(player).experience + amount;
    // One grant can pass several levels, each paid from what is left: with 100 and then 200
    // needed, 350 experience at level 1 ends at level 3 with 50 over.
    while (level < progression.max_level && experience >= progression.experience_to_next(level)) {
        experience -= progression.experience_to_next(level);
        ++level;
    }
    // At the top the bar stays full rather than counting on.
    if (level >= progression.max_level) experience = 0;
    services_.progress.set_experience(player, experience);
    if (level != account->level) services_.accounts.set_level(player, level);
}

// Puts the player back to level 1 with an empty bar and clears the spent attribute points of
// character and pet. Each fighter's progress is read and written back whole, so fruit raises and
// bonus steps survive.
void Ledger::restart_levels(PlayerId player) {
    const auto account = services_.accounts.find(player);
    if (!account) return;
    levels_before_.try_emplace(player, account->level);
    services_.progress.set_experience(player, 0);
    services_.accounts.set_level(player, 1);
    for (const Fighter fighter : {Fighter::character, Fighter::pet}) {
        FighterProgress progress = services_.progress.fighter(player, fighter);
        progress.points = {};
        services_.progress.set_fighter(player, fighter, progress);
    }
}

std::string Ledger::experience_text(PlayerId player) {
    const auto account = services_.accounts.find(player);
    const int level = account ? account->level : 1;
    return std::to_string(services_.progress.progress(player).experience) + "/" +
           std::to_string(services_.content.progression.experience_to_next(level));
}

// --- replies ------------------------------------------------------------------------------------

void Ledger::reply(Reply reply) { messages_.push_back({std::nullopt, std::move(reply)}); }

// Unlike reply(), names its receiver, who may be someone other than the asker. Both share one
// list, so messages keep the order in which they were queued.
void Ledger::push(PlayerId player, Reply reply) { messages_.push_back({player, std::move(reply)}); }

// Only queues the event; listeners hear of it in commit, after the change's own writes are done.
void Ledger::announce(GameEvent event) { events_.push_back(std::move(event)); }

// Builds messages from the stores as they stand at commit, so each shows the end result however
// many steps led there. It can also announce new levels, so it has to run before the events are
// published.
void Ledger::queue_balances(std::vector<Message>& out) {
    for (const PlayerId player : gold_) {
        out.push_back({player, pushes::gold(services_, player)});
        out.push_back({player, pushes::balance(services_, player)});
    }
    for (const auto& [key, change] : stacks_) {
        if (offers_.contains(key)) continue;  // told below, with its offer
        const auto& [player, kind, bound] = key;
        const auto stack = services_.items.stack(player, kind, bound);
        // A stack that no longer exists has no count to report.
        if (!stack) continue;
        if (change.made) {
            out.push_back({player, Reply("wupin_add").field(records::wupin(*stack))});
        } else {
            // A count that fell also refreshes the chest count the client shows.
            const char* type = stack->count < change.before ? "wupin_jian" : "wupin_add2";
            out.push_back({player, Reply(type).field(kind).field(bound ? 1 : 0).field(stack->count)});
        }
    }
    for (const auto& [player, kind, bound] : offers_) {
        const auto stack = services_.items.stack(player, kind, bound);
        // Stacks get into this set only through the two offer methods, which work on an existing
        // stack, so it is read without a check.
        out.push_back({player, Reply("wupin_jian2").field(kind).field(bound ? 1 : 0).field(stack->count).field(stack->listed)});
    }
    for (const PlayerId player : fruits_) out.push_back({player, pushes::fruit_panel(services_, player)});
    for (const PlayerId player : equipment_) out.push_back({player, pushes::equipment_count(services_, player)});
    for (const PlayerId player : roster_) out.push_back({player, pushes::roster(services_, player)});
    for (const PlayerId player : membership_) out.push_back({player, pushes::allowance(services_, player)});
    for (const PlayerId player : double_reward_) out.push_back({player, pushes::double_reward(services_, player)});
    for (const auto& [player, before] : levels_before_) {
        out.push_back({player, pushes::experience_bar(services_, player)});
        out.push_back({player, pushes::experience_line(services_, player)});
        // Players are noted here only after their account was found, which is why the lookup is
        // not checked.
        const int level = services_.accounts.find(player)->level;
        // Experience alone moves just the bar. A change of level sends one event with the final
        // level, even when several were passed.
        if (level != before) {
            out.push_back({player, pushes::level(services_, player)});
            announce({player, EventKind::level_reached, level});
        }
    }
}

// The asker is answered through the command's context, including for pushes that name them; others
// go through deliver.
void Ledger::send(Services& services, Context* context, const Message& message) {
    const bool to_asker = !message.player || (context && context->player() == message.player);
    if (to_asker && context) {
        context->send(message.reply);
    } else if (message.player) {
        services.deliver(*message.player, message.reply);
    }
}

void Ledger::commit() {
    // The lists are spent by the first commit, so a second one is a programming error.
    if (committed_) throw std::logic_error("ledger committed twice");
    // What the command queued goes out first, in its own order, followed by the balances.
    std::vector<Message> messages = std::move(messages_);
    queue_balances(messages);
    // Queued before the commit, so it belongs to this change: sent when the change is on
    // disk (at once, or with its group), dropped if it is rolled back. A command's ledger
    // is never nested in a group, so its context is still there then.
    services_.db.after_commit([&services = services_, context = context_, messages = std::move(messages)] {
        for (const Message& message : messages) send(services, context, message);
    });
    // What the events change (quests, achievements, the chest) is written in this same
    // transaction, so a crash or a failed commit keeps both or neither. Their pushes are
    // queued after this change's and, like them, go out only once it is on disk.
    for (const GameEvent& event : events_) services_.events.publish(event);
    transaction_.commit();
    committed_ = true;
}

}  // namespace pq::server
