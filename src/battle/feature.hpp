#pragma once

#include "battle/away_summary.hpp"
#include "battle/battle_log.hpp"
#include "battle/battle_log_panel.hpp"
#include "battle/battle_pace.hpp"
#include "battle/battle_modes.hpp"
#include "battle/battlefield.hpp"
#include "battle/cave_rooms.hpp"
#include "battle/challenge_panel.hpp"
#include "battle/expedition.hpp"
#include "battle/lord_panel.hpp"
#include "battle/playback.hpp"
#include "battle/rebirth.hpp"
#include "battle/secret_realm.hpp"
#include "battle/settlement.hpp"
#include "battle/slot_check.hpp"
#include "battle/travel.hpp"

namespace pq::battle {

/// The modules of the battles, their modes, the map and the rooms, made in the order they
/// depend on one another; each adds its replies and its wiring to the controller as it is made.
struct Feature {
    explicit Feature(app::denglu& controller)
        : slot_check(controller),
          battlefield(controller, log),
          playback(controller),
          settlement(controller, log),
          modes(controller),
          challenge_panel(controller),
          lord(controller),
          expedition(controller),
          secret_realm(controller),
          rebirth(controller),
          travel(controller),
          rooms(controller),
          log_panel(controller, log),
          pace(controller),
          away(controller) {}

    BattleLog log;
    SlotCheck slot_check;
    Battlefield battlefield;
    battle playback;
    Settlement settlement;
    BattleModes modes;
    ChallengePanel challenge_panel;
    LordPanel lord;
    Expedition expedition;
    SecretRealm secret_realm;
    Rebirth rebirth;
    Travel travel;
    CaveRooms rooms;
    BattleLogPanel log_panel;
    BattlePace pace;
    AwaySummary away;
};

}  // namespace pq::battle
