/*
 * Each fixed tick moves at most one waiting action from the shared battle_ss_log into ss_act, then
 * advances the entries there that are still playing. An action sets its subject's attack pose when
 * it starts, counts ticks, and writes its numbers, effects and bars when the count is full. Its
 * entry is then marked done and can be taken over by a later action. Units are named by their
 * position in list_battle, so valid() has to pass before play() or land() uses an index.
 */
#include "battle/playback.hpp"

#include <algorithm>
#include <string>

#include "app/denglu.hpp"
#include "battle/fighter_slot.hpp"
#include "model/record_decoding.hpp"
#include "net/wire.hpp"

namespace pq::battle {

namespace {

constexpr int white_number = 0, green_number = 1, red_number = 2;

/// A unit index of the current battle, or -1 when the text is none.
int unit_index(std::string_view text, std::size_t units) {
    // With 6 units, "5" gives 5, while "6", "-1" and "x" give -1. The sign is tested before the
    // cast, which would turn a negative index into a huge one.
    int index = -1;
    if (!net::parse_int(text, index) || index < 0 || static_cast<std::size_t>(index) >= units) return -1;
    return index;
}

}  // namespace

bool shows_spell(std::string_view piece) { return !piece.empty() && piece != "0"; }

battle::battle(app::denglu& controller) : controller_(controller) {
    tick_ = controller_.scene.clock().on_fixed([this] { FixedUpdate(); });
}

void battle::FixedUpdate() {
    // Taking comes first, so a new action gets its first tick in this same call. It also keeps a
    // push_back, which may move the entries, out of the loop below.
    take_into_play();
    for (model::ss_act_log& action : ss_act) play(action);
}

void battle::take_into_play() {
    std::vector<model::ss_bat_log>& waiting = controller_.globe.battle_ss_log;
    if (waiting.empty()) return;
    // One action a tick: three that wait together start on three successive ticks and land one
    // tick apart. The record has to be read before the erase removes it.
    model::ss_act_log action = model::start_action(waiting.front());
    waiting.erase(waiting.begin());
    // A finished entry is overwritten before the list grows, so the order in ss_act is not the
    // order of arrival.
    const auto free = std::ranges::find(ss_act, model::action_done, &model::ss_act_log::zt);
    if (free != ss_act.end()) *free = std::move(action);
    else ss_act.push_back(std::move(action));
}

void battle::play(model::ss_act_log& action) {
    if (action.zt != model::action_playing) return;
    // Checked on every tick, not just the first, so an action whose unit disappears from
    // list_battle during the wind-up ends without landing.
    if (!valid(action)) {
        action.zt = model::action_done;
        return;
    }
    if (action.h_sz == 0) {
        FighterSlot(*controller_.globe.list_battle[static_cast<std::size_t>(action.subject)]).figure().zt =
            FighterSlot::attack;
    }
    // From 0, the first 19 calls leave the count at 1 to 19 and return; the 20th reaches 20 and
    // lands.
    if (++action.h_sz < wind_up_ticks) return;
    action.h_sz = 0;
    land(action);
    action.zt = model::action_done;
}

bool battle::valid(const model::ss_act_log& action) const {
    const std::size_t units = controller_.globe.list_battle.size();
    if (action.subject < 0 || static_cast<std::size_t>(action.subject) >= units) return false;
    // One bad target rejects the whole action, which lets land() use unit_index() without testing
    // for -1.
    for (const std::string_view target : net::split(action.targer, net::record_separator))
        if (unit_index(target, units) < 0) return false;
    return true;
}

void battle::land(const model::ss_act_log& action) {
    const std::vector<engine::Node*>& units = controller_.globe.list_battle;
    // The four lists run in parallel, entry j belonging to target j. Targets set the length: with
    // three targets and two damages, the third gets no damage number but is still struck and
    // pulsed.
    const auto damage = net::split(action.sh, net::record_separator);
    const auto spell_damage = net::split(action.mat_sh, net::record_separator);
    const auto targets = net::split(action.targer, net::record_separator);
    const auto fractions = net::split(action.target_bfb, net::record_separator);

    for (std::size_t j = 0; j < targets.size(); ++j) {
        const FighterSlot target(*units[static_cast<std::size_t>(unit_index(targets[j], units.size()))]);
        // An empty piece is no damage of that kind, and no spell damage is not worth a green "-0".
        if (j < damage.size() && !damage[j].empty())
            target.numbers().text_dis_f2("-" + std::string(damage[j]), 1, action.cri == 1 ? red_number : white_number);
        if (j < spell_damage.size() && shows_spell(spell_damage[j]))
            target.numbers().text_dis_f2("-" + std::string(spell_damage[j]), 1, green_number);
        target.effect().zt = FighterSlot::struck;
        // A fraction the client cannot read leaves the bar where it was.
        float fraction = 0;
        if (j < fractions.size() && net::parse_float(fractions[j], fraction)) {
            target.set_health(fraction);
            if (fraction <= 0) target.fade().js = jianyin::fading;
        }
        target.pulse().tt = 1;
    }

    // The subject comes after the targets, so if it is also one of them, subject_bfb is the value
    // its bar ends on and a heal replaces the struck effect.
    const FighterSlot actor(*units[static_cast<std::size_t>(action.subject)]);
    if (action.rehp > 0) {
        actor.numbers().text_dis_f2("+" + net::render_int(action.rehp), 1, green_number);
        actor.effect().zt = FighterSlot::healed;
    }
    actor.set_health(action.subject_bfb);
    // A negative value brings its own minus sign, so -12 is shown as "-12"; zero shows no number.
    if (action.rehp < 0) actor.numbers().text_dis_f2(net::render_int(action.rehp), 1, white_number);
}

}  // namespace pq::battle
