#pragma once

#include "net/parts.hpp"

namespace pq::app {
class denglu;
}

namespace pq::battle {

/// The menu bar's entry that opens the challenge panel.
inline constexpr int challenge_menu_entry = 1;

/// Hides the challenge panel once a battle it led to starts.
void close_challenge_panel(app::denglu& controller);

struct Mode;

/// The fight buttons of the battle modes. Each sends its request; the server's answer of
/// the same name closes the panels that led to it, and the battle itself then streams in.
class BattleModes {
public:
    explicit BattleModes(app::denglu& controller);

private:
    void wire_fight(const Mode& mode);

    app::denglu& controller_;
};

}  // namespace pq::battle
