/*
 * Turns a resolved battle into the text the client replays. The battlefield line lists the units
 * in order, and action lines name subject and targets by their index in that list, so both must
 * come from the same battle. Separators nest: '[' parts the items of a list, ']' the sections of
 * an action.
 */
#include "server/battle/battle_lines.hpp"

#include <algorithm>
#include <cstdio>


namespace pq::server::battle {

namespace {

const char* side_code(Side side) {
    switch (side) {
        case Side::player: return "0";
        case Side::opponent: return "-1";
        case Side::boss: return "-2";
    }
    return "-1";
}

// No separator leads or trails: 5 and 7 give "5[7", and an empty list gives empty text.
template <class T, class Show>
std::string joined_shown(const std::vector<T>& values, Show show) {
    std::string text;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) text += '[';
        text += show(values[i]);
    }
    return text;
}

std::string number_text(std::int64_t value) { return std::to_string(value); }

}  // namespace

std::string health_text(double fraction) {
    char text[16];
    // After the clamp the longest result is "1.000", which fits the buffer.
    std::snprintf(text, sizeof text, "%.3f", std::clamp(fraction, 0.0, 1.0));
    return text;
}

Reply battlefield_line(const Battle& battle) {
    Reply reply("ss_a");
    for (const Combatant& unit : battle.units) {
        // The floor of 1 keeps the division defined; 30 of 40 gives "0.750".
        const double health = static_cast<double>(unit.health) / static_cast<double>(std::max<std::int64_t>(1, unit.max_health));
        reply.field(std::string(side_code(unit.side)) + '[' + unit.name + '[' + number_text(unit.colour) + '[' +
                    health_text(health) + '[' + number_text(unit.figure));
    }
    return reply;
}

Reply action_line(const Action& action) {
    // Two targets hit for 12 and 8 by a critical, without magic or own change, might read
    // "12[8]0.900]0.500[0.000]1]0]0[0".
    const std::string data = joined_shown(action.damage, number_text) + ']' + health_text(action.subject_health) + ']' +
                             joined_shown(action.target_health, health_text) + ']' + (action.critical ? "1" : "0") + ']' +
                             number_text(action.own_health_change) + ']' + joined_shown(action.magic_damage, number_text);
    return Reply("bat_s").field(action.subject).field(joined_shown(action.targets, [](int t) { return std::to_string(t); })).field(data);
}

Reply lost_line() { return Reply("bat_js_sb"); }

Reply won_line(std::int64_t experience, const std::string& experience_now, const std::string& more) {
    return Reply("bat_js_sl").field(experience).field(experience_now).field(more);
}

Reply won_without_experience_line(const std::string& text) { return Reply("bat_js_sl2").field(text); }

}  // namespace pq::server::battle
