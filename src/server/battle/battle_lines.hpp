#pragma once

#include <string>

#include "server/battle/engine.hpp"
#include "server/reply.hpp"

// The lines a battle reaches the client as: one battlefield, one line per action, one
// settlement.
namespace pq::server::battle {

/// ss_a|side[name[colour[health[figure|...: the battlefield, one part per unit.
Reply battlefield_line(const Battle& battle);
/// bat_s|subject|t1[t2|sh1[sh2]subject_health]h1[h2]crit]own_change]m1[m2: one action.
Reply action_line(const Action& action);

/// bat_js_sb: lost, nothing gained.
Reply lost_line();
/// bat_js_sl|experience|current/needed|more: won, with experience and what else came.
Reply won_line(std::int64_t experience, const std::string& experience_now, const std::string& more);
/// bat_js_sl2|text: won, with what came instead of experience.
Reply won_without_experience_line(const std::string& text);

/// A health fraction as the client reads it: with a decimal point, three places.
std::string health_text(double fraction);

}  // namespace pq::server::battle
