/*
 * Lays out the fighters of a new battle and receives its actions. An `ss_a` line hides all slots,
 * then fills them unit by unit, adding each placed unit to both the shared battle list and the
 * battle log. A `bat_s` line is decoded, told to the log and left in shared state for playback.
 */
#include "battle/battlefield.hpp"

#include <limits>
#include <string>

#include "app/denglu.hpp"
#include "battle/battle_log.hpp"
#include "battle/fighter_slot.hpp"
#include "model/record_decoding.hpp"
#include "model/table_entry.hpp"
#include "ui/visibility.hpp"

namespace pq::battle {

namespace {

// Where each side's units go, and how many slots it has.
struct Side {
    // Index into the controller's list of battle slots where this side begins.
    int first_slot;
    int slots;
};
constexpr Side player_side{0, 2};
constexpr Side opponents{2, 6};
constexpr Side special{8, 1};
// These index the per-side counters in `placed`.
constexpr int player = 0, opponent = 1, special_unit = 2;
constexpr std::size_t opponent_effect = 2, other_effect = 0;

/// The figure number of an opponent: the decimal digits of the text, read in order; a
/// number too long for the tables saturates and takes the fallback set.
long long digits_of(std::string_view text) {
    // Characters that are not digits are skipped, so "a1b2" reads as 12.
    long long number = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') continue;
        // Stops the growth just past the int range, which keeps the multiplication far from
        // overflowing a long long.
        if (number > std::numeric_limits<int>::max()) continue;
        number = number * 10 + (c - '0');
    }
    return number;
}

}  // namespace

Battlefield::Battlefield(app::denglu& controller, BattleLog& log, FigureSets figure_sets)
    : figures(std::move(figure_sets)), controller_(controller), log_(log) {
    controller_.on_reply("ss_a", [this](const net::Parts& parts) { ss_a(parts); });
    controller_.on_reply("bat_s", [this](const net::Parts& parts) { bat_s(parts); });
}

void Battlefield::ss_a(const net::Parts& parts) {
    // Each slot is hidden and its fade set to idle, so nothing of the last battle carries over to
    // the fighters placed now.
    for (engine::Node* slot : controller_.list_button_battle) {
        ui::Xianshi_dis(*slot, 0);
        FighterSlot(*slot).fade().js = jianyin::idle;
    }
    controller_.globe.list_battle.clear();
    log_.begin_battle();

    std::array<int, 3> placed{};
    // Part 0 is not a unit. Reading ends at the first unit that cannot be placed, even if later
    // ones could.
    for (std::size_t p = 1; p < parts.size() && p <= most_units; ++p) {
        if (!place(parts[p], placed)) break;
    }
    dengluss = 1;
    controller_.globe.battle_ss_log.clear();
}

bool Battlefield::place(std::string_view part, std::array<int, 3>& placed) {
    const net::Parts unit(part, '[', "field");
    if (unit.size() < unit_fields) return false;
    const std::string_view side = unit[0];
    // Any side code other than the two special ones counts as the player's side.
    const int kind = side == special_side ? special_unit : side == opponent_side ? opponent : player;
    const Side& slots = kind == special_unit ? special : kind == opponent ? opponents : player_side;
    if (placed[kind] >= slots.slots) return false;
    // Units fill their side in order of arrival: the third opponent finds placed[1] at 2 and gets
    // slot 2 + 2 = 4.
    engine::Node** chosen = model::table_entry(controller_.list_button_battle, slots.first_slot + placed[kind]);
    if (chosen == nullptr) return false;

    // Read everything before touching the slot, so an unreadable unit leaves it hidden.
    const int colour = unit.integer(2);
    const float health = unit.decimal(3);
    const std::string& figure = kind == player
        ? FigureSets::pick(figures.AnimatorOverr_juese, unit.integer(4))
        : FigureSets::pick(figures.AnimatorOverr, digits_of(unit[4]) + 1);

    ++placed[kind];
    engine::Node& node = **chosen;
    ui::Xianshi_dis(node, 1);
    // This push and add_unit() below happen only for a placed unit, so a unit has the same index
    // in this list and in the log, which finds names by that index.
    controller_.globe.list_battle.push_back(&node);

    const FighterSlot slot(node);
    slot.figure().set_name = figure;
    slot.effect().set_name =
        FigureSets::pick(figures.AnimatorOverr_texiao, kind == opponent ? opponent_effect : other_effect);
    slot.set_health(1);
    slot.name().text = std::string(unit[1]);
    const engine::Color* name_colour = model::table_entry(name_colours, colour);
    const engine::Color* plate_colour = model::table_entry(plate_colours, colour);
    // A colour index outside the table takes the first name colour and the first plate colour,
    // which belong together.
    slot.name().color = name_colour != nullptr ? *name_colour : name_colours.front();
    slot.plate().color = plate_colour != nullptr ? *plate_colour : plate_colours.front();
    slot.set_health(health);
    log_.add_unit(unit[1]);
    return true;
}

void Battlefield::bat_s(const net::Parts& parts) {
    if (dengluss == 0) return;
    model::ss_bat_log action = model::decode_bat_s(parts);
    // The list holds just the newest action, as the previous one is cleared first.
    controller_.globe.battle_ss_log.clear();
    // The log reads the action before it is moved into the list.
    log_.add_action(action);
    controller_.globe.battle_ss_log.push_back(std::move(action));
}

}  // namespace pq::battle
