#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "server/ids.hpp"

namespace pq::server {

/// What happened to a player, as features announce it. Quests and achievements count
/// from these; nothing polls.
enum class EventKind {
    level_reached,   ///< amount: the new level
    gold_gained,     ///< amount: gold
    item_gained,     ///< detail: item kind; amount: count
    piece_gained,    ///< detail: quality; amount: level
    hero_gained,     ///< detail: kind
    feature_used,    ///< feature: which ("enhance", "star_up", ...)
    battle_won,      ///< feature: which battle ("hunting", "lingzhu", ...); amount: its level or floor
};

struct GameEvent {
    PlayerId player = 0;
    EventKind kind = EventKind::feature_used;
    std::int64_t amount = 0;
    int detail = 0;
    std::string feature = {};  ///< for feature_used
};

/// The in-process list of events: features subscribe once at start, and a ledger
/// publishes its events inside its transaction, just before it commits. A listener writes
/// in that transaction (through a ledger of its own, which nests); one that throws fails
/// the change that announced the event, so nothing is kept without its count.
class GameEvents {
public:
    using Listener = std::function<void(const GameEvent&)>;

    void subscribe(Listener listener) { listeners_.push_back(std::move(listener)); }
    void publish(const GameEvent& event) const {
        for (const Listener& listener : listeners_) listener(event);
    }

private:
    std::vector<Listener> listeners_;
};

}  // namespace pq::server
