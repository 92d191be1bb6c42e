/*
 * Keeps a sorted, bounded list of deadlines measured in fixed clock ticks. Seconds become an
 * absolute tick on entry, so nothing is decremented over time; the remaining time is worked out on
 * request.
 */
#include "economy/timers/ready_board.hpp"

#include <algorithm>

namespace pq::economy::timers {

namespace {

constexpr std::int64_t ticks_per_second = engine::Clock::fixed_ticks_per_second;

}  // namespace

void ReadyBoard::set(ReadyKind kind, int key, std::string what, std::int64_t seconds) {
    remove(kind, key);
    // Marked as announced from the start, so take_newly_ready() skips it.
    const bool ready_already = seconds <= 0;
    items_.push_back({kind, key, std::move(what), now() + std::max<std::int64_t>(seconds, 0) * ticks_per_second,
                      ready_already});
    // Stable, so items due on the same tick keep the order they were added in.
    std::stable_sort(items_.begin(), items_.end(),
                     [](const ReadyItem& a, const ReadyItem& b) { return a.ready_at < b.ready_at; });
    if (items_.size() <= capacity) return;
    // The day's turn always stays: it is the one item nobody else puts back.
    const auto latest = std::find_if(items_.rbegin(), items_.rend(),
                                     [](const ReadyItem& item) { return item.kind != ReadyKind::daily_reset; });
    // A reverse iterator's base lies one element further on; stepping once before taking it yields
    // the very item found.
    items_.erase(std::next(latest).base());
}

void ReadyBoard::remove(ReadyKind kind, int key) {
    std::erase_if(items_, [&](const ReadyItem& item) { return item.kind == kind && item.key == key; });
}

const ReadyItem* ReadyBoard::find(ReadyKind kind, int key) const {
    const auto found =
        std::ranges::find_if(items_, [&](const ReadyItem& item) { return item.kind == kind && item.key == key; });
    return found == items_.end() ? nullptr : &*found;
}

std::int64_t ReadyBoard::seconds_left(const ReadyItem& item) const {
    const std::int64_t ticks = item.ready_at - now();
    // Rounds up: if a second had 50 ticks, 51 remaining ticks would give (51 + 49) / 50 = 2.
    return ticks <= 0 ? 0 : (ticks + ticks_per_second - 1) / ticks_per_second;
}

std::vector<ReadyItem> ReadyBoard::take_newly_ready() {
    std::vector<ReadyItem> ready;
    for (ReadyItem& item : items_) {
        if (item.announced || item.ready_at > now()) continue;
        item.announced = true;
        ready.push_back(item);
    }
    return ready;
}

}  // namespace pq::economy::timers
