/*
 * Turns fixed ticks into a once-a-second pass that keeps the day's turn on the board, sends
 * notifications for newly ready items and refreshes the rows while the panel is shown. The board
 * holds the items and redraw only reads them, so opening the panel can redraw between passes.
 * Clicks and switches are hooked up in the wiring steps the constructor registers, and the
 * switches write the same preferences that are read before each notification.
 */
#include "economy/timers/ready_timers.hpp"

#include <cstdio>
#include <stdexcept>

#include "app/denglu.hpp"
#include "economy/timers/ids.hpp"
#include "engine/failure.hpp"
#include "ui/parts_of.hpp"
#include "ui/switch_state.hpp"
#include "ui/visibility.hpp"

namespace pq::economy::timers {

namespace {

constexpr std::int64_t seconds_per_day = 24 * 3600;
constexpr int day_turn_key = 0;

// Inside a row.
constexpr std::size_t row_what = 0;
constexpr std::size_t row_when = 1;

// The value of a kind indexes kind_titles, notice_keys and notice_switches alike, so all three
// must keep the order of the enum.
std::size_t index_of(ReadyKind kind) { return static_cast<std::size_t>(kind); }

}  // namespace

ReadyTimers::ReadyTimers(app::denglu& controller)
    : board(controller.scene.clock()), controller_(controller) {
    // The callback runs only while ticks_ holds its subscription, which also ends it before the
    // captured this can dangle.
    ticks_ = controller_.scene.clock().on_fixed([this] {
        // Ticks 1 to 49 return here; the 50th sets the count back to 0 and does the second's work.
        if (++tick_in_second_ < engine::Clock::fixed_ticks_per_second) return;
        tick_in_second_ = 0;
        engine::run_reported("the ready timers", [this] { each_second(); });
    });
    controller_.wiring.at(app::WiringStep::arry_button, [this] {
        controller_.on_click(ready_timers_button, [this] {
            ui::Xianshi_dis(controller_.at(ready_timers_panel), 1);
            redraw();
        });
        controller_.on_click(ready_timers_panel, [this] { ui::Xianshi_dis(controller_.at(ready_timers_panel), 0); });
    });
    controller_.wiring.at(app::WiringStep::toggles, [this] {
        for (std::size_t k = 0; k < notice_switches.size(); ++k) {
            const auto kind = static_cast<ReadyKind>(k);
            engine::Node& node = controller_.at(notice_switches[k]);
            if (!node.toggle) throw std::logic_error(std::string(notice_switches[k].name) + " has no toggle");
            // Restoring the stored choice runs no change actions, so the switch's look is set
            // separately on the next line.
            node.toggle->set_on_silently(notices_wanted(kind));
            ui::show_switch(node, notices_wanted(kind));
            node.toggle->add_listener([this, kind, &node](bool on) {
                controller_.click_sound();
                switch_notices(kind, on);
                ui::show_switch(node, on);
            });
        }
    });
}

std::int64_t ReadyTimers::seconds_to_day_turn(std::int64_t unix_seconds) {
    // At unix time 0 this gives 28800, so 57600 seconds remain; at 57600 it gives 0 and a whole
    // 86400 remain.
    const std::int64_t into_day = (unix_seconds + day_turn_offset_seconds) % seconds_per_day;
    // The remainder takes the sign of a negative time, so a day is added to bring it back into
    // 0..86399.
    return seconds_per_day - (into_day < 0 ? into_day + seconds_per_day : into_day);
}

std::string ReadyTimers::countdown_text(std::int64_t seconds) {
    if (seconds <= 0) return std::string(ready_text);
    char text[32];
    // 3725 seconds read 01:02:05, and 360000 read 100:00:00, since the width of two is only a
    // minimum.
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    return text;
}

void ReadyTimers::each_second() {
    // The day's turn is listed from sign-in on, and the next one once it has been announced.
    const ReadyItem* turn = board.find(ReadyKind::daily_reset, day_turn_key);
    if (controller_.login && (turn == nullptr || turn->announced)) {
        board.set(ReadyKind::daily_reset, day_turn_key, "",
                  seconds_to_day_turn(controller_.device.platform.unix_seconds()));
    }
    for (const ReadyItem& item : board.take_newly_ready())
        if (notices_wanted(item.kind))
            controller_.device.platform.notify(kind_titles[index_of(item.kind)],
                                               item.what.empty() ? ready_text : std::string_view(item.what));
    // A hidden panel can be skipped because the click that opens it redraws the rows itself.
    if (ui::is_shown(controller_.at(ready_timers_panel))) redraw();
}

void ReadyTimers::redraw() {
    engine::Node& rows = controller_.at(ready_rows);
    const std::vector<ReadyItem>& items = board.items();
    // Rows belong to no particular item: while the count matches they are reused, and every label
    // is rewritten below.
    if (rows.children().size() != items.size()) {
        rows.destroy_children();
        const engine::Node& pattern = controller_.at(ready_row_template);
        for (std::size_t k = 0; k < items.size(); ++k) rows.add_child(pattern.clone());
    }
    for (std::size_t k = 0; k < items.size(); ++k) {
        const ReadyItem& item = items[k];
        engine::Node& row = rows.child(k);
        std::string what(kind_titles[index_of(item.kind)]);
        if (!item.what.empty()) what += " " + item.what;
        ui::set_label(row, row_what, what);
        ui::set_label(row, row_when, countdown_text(board.seconds_left(item)));
    }
}

bool ReadyTimers::notices_wanted(ReadyKind kind) const {
    // A preference never stored reads as 0, so the kind stays off.
    return controller_.device.preferences.get_int(notice_keys[index_of(kind)], 0) == 1;
}

void ReadyTimers::switch_notices(ReadyKind kind, bool on) {
    controller_.device.preferences.set_int(notice_keys[index_of(kind)], on ? 1 : 0);
    controller_.device.preferences.save();
}

}  // namespace pq::economy::timers
