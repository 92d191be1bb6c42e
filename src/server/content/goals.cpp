/*
 * Parses goals and rewards, moves a goal's progress as game events arrive, and words a reward for
 * display. For each event a caller first asks counts, and only if it agrees passes the stored
 * progress through advanced and keeps the result; the goal itself holds no progress. How progress
 * moves is fixed at parse time from the event kind. Rewards are checked against the item rules
 * when parsed, and text later relies on that to look up item names.
 */
#include "server/content/goals.hpp"

#include <algorithm>
#include <array>
#include <utility>

#include "server/content/item_rules.hpp"

namespace pq::server::content {

namespace {

// The size is written out, so a new row needs it raised too. Raising it without adding a row would
// leave an entry with an empty name for parse_goal to match.
const std::array<std::pair<std::string_view, EventKind>, 7> event_names{{
    {"level_reached", EventKind::level_reached},
    {"gold_gained", EventKind::gold_gained},
    {"item_gained", EventKind::item_gained},
    {"piece_gained", EventKind::piece_gained},
    {"hero_gained", EventKind::hero_gained},
    {"battle_won", EventKind::battle_won},
    {"feature_used", EventKind::feature_used},
}};

// A kind not listed here falls to counting, so a new event whose amount matters needs its own
// case.
Measure measure_of(EventKind kind) {
    switch (kind) {
        case EventKind::level_reached: return Measure::highest;
        case EventKind::gold_gained:
        case EventKind::item_gained: return Measure::sum;
        default: return Measure::count;
    }
}

}  // namespace

bool Goal::counts(const GameEvent& e) const { return e.kind == event && (event != EventKind::feature_used || e.feature == feature); }

// Each branch caps at the target. With target 10, a sum at 8 plus an amount of 5 gives 10. A
// negative amount adds 0 to a sum, and a lower amount leaves a highest as it was, so neither takes
// back progress below the target.
std::int64_t Goal::advanced(std::int64_t progress, const GameEvent& e) const {
    switch (measure) {
        case Measure::count: return std::min(target, progress + 1);
        case Measure::sum: return std::min(target, progress + std::max<std::int64_t>(0, e.amount));
        case Measure::highest: return std::min(target, std::max(progress, e.amount));
    }
    return progress;
}

std::string Reward::text(const ItemRules& rules) const {
    std::string out;
    // Puts a space before each part except the first, so the parts can be skipped freely.
    const auto add = [&out](const std::string& piece) {
        if (!out.empty()) out += ' ';
        out += piece;
    };
    if (gold > 0) add(std::to_string(gold) + "金币");
    if (experience > 0) add(std::to_string(experience) + "经验");
    // Indexes the names unchecked: the item rules must be those the reward was parsed with, or
    // hold at least as many kinds.
    for (const Items& item : items) add(rules.names[static_cast<std::size_t>(item.kind)] + "×" + std::to_string(item.count));
    if (member_days > 0) add("会员" + std::to_string(member_days) + "天");
    if (double_minutes > 0) add("双倍" + std::to_string(double_minutes) + "分钟");
    return out.empty() ? "无" : out;
}

Goal parse_goal(const Entry& entry) {
    Goal goal;
    const Entry event = entry.child("event");
    const std::string name = event.as_text();
    const auto found = std::find_if(event_names.begin(), event_names.end(), [&](const auto& e) { return e.first == name; });
    // The iterator is dereferenced next, so this relies on fail not returning.
    if (found == event_names.end()) event.fail("is no event kind the server announces");
    goal.event = found->second;
    goal.measure = measure_of(goal.event);
    // Read for this one event kind only; counts ignores the feature for the others.
    if (goal.event == EventKind::feature_used) goal.feature = entry.text("feature");
    goal.target = entry.integer("target", 1, huge);
    entry.done();
    return goal;
}

// Absent keys keep the zeros of a new Reward, and text leaves zero amounts out.
Reward parse_reward(const Entry& entry, const ItemRules& rules) {
    Reward reward;
    if (entry.has("gold")) reward.gold = entry.integer("gold", 0, huge);
    if (entry.has("experience")) reward.experience = entry.integer("experience", 0, huge);
    if (entry.has("items")) {
        for (const Entry& item : entry.list("items", 0, 8)) {
            // Two rows of the same kind stay separate entries and are not added up.
            reward.items.push_back({static_cast<int>(item.integer("kind", 0, rules.kind_count() - 1)),
                                    item.integer("count", 1, huge)});
            item.done();
        }
    }
    if (entry.has("member_days")) reward.member_days = static_cast<int>(entry.integer("member_days", 0, 3650));
    if (entry.has("double_minutes")) reward.double_minutes = static_cast<int>(entry.integer("double_minutes", 0, 100000));
    entry.done();
    return reward;
}

}  // namespace pq::server::content
