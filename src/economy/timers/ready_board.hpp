#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/clock.hpp"

namespace pq::economy::timers {

/// What can become ready.
enum class ReadyKind { slot_matures, occupation_open, daily_reset };
inline constexpr std::size_t ready_kind_count = 3;

/// One thing that becomes ready, counted on the fixed tick from when the server said how
/// long it would take.
struct ReadyItem {
    ReadyKind kind;
    int key;             ///< tells items of one kind apart (a slot's id)
    std::string what;    ///< what becomes ready, as the player reads it
    std::int64_t ready_at;  ///< the fixed tick it is ready on
    bool announced;      ///< it became ready while listed, and was handed out once
};

/// The list of what becomes ready and when, soonest first. Features put in what they
/// learn from the server; the ready timers panel shows it and announces what is ready.
class ReadyBoard {
public:
    /// At most this many items; a new one beyond it pushes out the one ready latest (the day's
    /// turn stays).
    static constexpr std::size_t capacity = 12;

    explicit ReadyBoard(const engine::Clock& clock) : clock_(clock) {}

    /// Lists `what` as ready in `seconds` (0 or less: ready now, with nothing to announce),
    /// replacing an item of the same kind and key.
    void set(ReadyKind kind, int key, std::string what, std::int64_t seconds);
    void remove(ReadyKind kind, int key);
    /// The item of that kind and key, or null when none is listed.
    const ReadyItem* find(ReadyKind kind, int key) const;

    const std::vector<ReadyItem>& items() const { return items_; }
    /// Whole seconds until the item is ready, rounded up; 0 once it is.
    std::int64_t seconds_left(const ReadyItem& item) const;

    /// The items that became ready since the last call, each handed out once.
    std::vector<ReadyItem> take_newly_ready();

private:
    std::int64_t now() const { return clock_.fixed_count(); }

    const engine::Clock& clock_;
    std::vector<ReadyItem> items_;
};

}  // namespace pq::economy::timers
