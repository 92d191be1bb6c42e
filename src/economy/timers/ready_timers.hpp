#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "economy/timers/ready_board.hpp"
#include "engine/clock.hpp"

namespace pq::app {
class denglu;
}

namespace pq::economy::timers {

/// The ready timers panel: the board's items counted down once a second, the game day's
/// next turn among them while signed in, and a desktop notification when an item becomes
/// ready, for the kinds the player switched on (off by default, kept in the preferences).
class ReadyTimers {
public:
    /// How each kind reads, in a row and as a notification's title.
    static constexpr std::array<std::string_view, ready_kind_count> kind_titles{
        "灵矿成熟", "可以占领", "日常任务重置"};
    static constexpr std::string_view ready_text = "已就绪";
    /// The preference that switches each kind's notification on.
    static constexpr std::array<std::string_view, ready_kind_count> notice_keys{
        "notify_slot_matures", "notify_occupation_open", "notify_daily_reset"};
    /// The game day turns at midnight in UTC+8.
    static constexpr std::int64_t day_turn_offset_seconds = 8 * 3600;

    explicit ReadyTimers(app::denglu& controller);

    ReadyBoard board;

    /// Seconds from `unix_seconds` until the game day's next turn (a whole day at the turn).
    static std::int64_t seconds_to_day_turn(std::int64_t unix_seconds);
    /// "HH:MM:SS", hours growing past 99 if need be; "已就绪" at 0.
    static std::string countdown_text(std::int64_t seconds);

    /// Once a second: the day's turn, the notifications, the rows.
    void each_second();
    void redraw();

private:
    bool notices_wanted(ReadyKind kind) const;
    void switch_notices(ReadyKind kind, bool on);

    app::denglu& controller_;
    engine::Clock::Subscription ticks_;
    int tick_in_second_ = 0;
};

}  // namespace pq::economy::timers
