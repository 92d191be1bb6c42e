/*
 * Builds the readable battle history from the stream. A battle is opened, its units are added in
 * order, its actions become lines that name units by their index in that order, and an outcome
 * closes it. Everything is written to the newest battle, at the back of the deque.
 */
#include "battle/battle_log.hpp"

#include "battle/playback.hpp"
#include "model/table_entry.hpp"
#include "net/wire.hpp"

namespace pq::battle {

namespace {

/// The name without the colour tags it may carry, so the log's own colours stay readable.
std::string plain(std::string_view text) {
    // Copies text up to each '<', then skips the tag if it is a colour tag or else keeps the '<'
    // as text and goes on just after it. So "<color=red>Bo</color>" gives "Bo", "a<b" stays whole,
    // and "<<color=red>x" gives "<x".
    std::string out;
    while (!text.empty()) {
        const std::size_t open = text.find('<');
        out.append(text.substr(0, open));
        if (open == std::string_view::npos) break;
        const std::size_t end = text.find('>', open);
        const std::string_view tag = text.substr(open, end == std::string_view::npos ? end : end - open + 1);
        if (end == std::string_view::npos || !(tag.starts_with("<color=") || tag == "</color>")) {
            out.push_back('<');
            text.remove_prefix(open + 1);
            continue;
        }
        text.remove_prefix(end + 1);
    }
    return out;
}

}  // namespace

void BattleLog::begin_battle() {
    battles_.emplace_back();
    while (battles_.size() > battles_kept) battles_.pop_front();
}

void BattleLog::add_unit(std::string_view name) {
    // Names that arrive before a battle was begun open one, so back() is valid.
    if (battles_.empty()) begin_battle();
    battles_.back().units.push_back(plain(name));
}

std::string BattleLog::unit_name(const Battle& battle, std::string_view index) {
    int i = -1;
    // Text that is no number gives "?", as does an index outside the unit list.
    if (!net::parse_int(index, i)) return "?";
    const std::string* name = model::table_entry(battle.units, i);
    return name != nullptr ? *name : "?";
}

void BattleLog::add_action(const model::ss_bat_log& action) {
    if (battles_.empty()) return;
    Battle& battle = battles_.back();
    const std::string actor = unit_name(battle, net::render_int(action.subject));
    // These lists run in parallel: entry j of each belongs to target j. A shorter list means that
    // fact is left out for the remaining targets.
    const auto targets = net::split(action.targer, net::record_separator);
    const auto damage = net::split(action.sh, net::record_separator);
    const auto spell = net::split(action.mat_sh, net::record_separator);
    const auto fractions = net::split(action.target_bfb, net::record_separator);

    for (std::size_t j = 0; j < targets.size(); ++j) {
        const std::string target = unit_name(battle, targets[j]);
        const bool hurt = j < damage.size() && !damage[j].empty();
        const bool spelled = j < spell.size() && shows_spell(spell[j]);
        float fraction = 1;
        // A missing or unreadable fraction does not count as a fall; only a number of 0 or less
        // does.
        const bool fell = j < fractions.size() && net::parse_float(fractions[j], fraction) && fraction <= 0;
        if (!hurt && !spelled && !fell) continue;  // a target only touched, as a heal's own
        std::string line = actor + " 攻击 " + target;
        if (hurt) line += " 造成 " + std::string(damage[j]) + " 伤害";
        if (spelled) line += ", 法伤 " + std::string(spell[j]);
        if (action.cri == 1) line += ", 暴击";
        if (fell) line += ", " + target + " 倒下";
        add_line(battle, std::move(line));
    }
    if (action.rehp > 0) add_line(battle, actor + " 恢复 " + net::render_int(action.rehp) + " 生命");
    // Widened before the sign is turned, since the lowest int has no positive counterpart.
    if (action.rehp < 0) add_line(battle, actor + " 受到 " + net::render_int(-static_cast<long long>(action.rehp)) + " 反伤");
}

void BattleLog::end_battle(std::string outcome) {
    // The first non-empty outcome stands; later calls for the same battle change nothing.
    if (battles_.empty() || !battles_.back().outcome.empty()) return;
    battles_.back().outcome = std::move(outcome);
}

void BattleLog::add_line(Battle& battle, std::string line) {
    // Lines past the limit are dropped, while the outcome is stored apart and still recorded.
    if (battle.lines.size() < lines_per_battle) battle.lines.push_back(std::move(line));
}

}  // namespace pq::battle
