#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "server/battle/engine.hpp"
#include "server/ids.hpp"
#include "server/storage/read_memo.hpp"
#include "server/time/scheduler.hpp"

namespace pq::server {
class Ledger;
class Services;
}  // namespace pq::server

namespace pq::server::battle {

/// A resolved battle ready to be shown, with what its end does.
struct Staged {
    Battle battle;
    /// Writes the outcome (rewards, floors) and queues the settlement line. Runs in a
    /// ledger of its own when the show ends, or at once when the player leaves during a
    /// mode battle, so what a battle earns is never lost with the connection.
    std::function<void(Ledger&)> settle;
};

/// Shows every player's battles on the one scheduler, one battle per player at a time:
/// the battlefield, then one action line per step of the player's pace, then the
/// settlement, then, while they hunt, a pause and the next idle battle.
///
/// A mode battle (the lord, a tower floor, ...) interrupts an idle one, which is dropped
/// unpaid as if never fought, and idle hunting resumes after it. A player whose connection
/// goes stops hunting; `resume` (after `login2`) starts again where `hunt` was asked for.
class Arena {
public:
    /// The next idle battle of a player, or nothing when there is none to fight.
    using IdleSource = std::function<std::optional<Staged>(PlayerId)>;

    Arena(Services& services, IdleSource idle);
    Arena(const Arena&) = delete;
    Arena& operator=(const Arena&) = delete;

    /// Starts idle hunting unless it runs already (then nothing changes).
    void hunt(PlayerId player, int speed);
    /// Shows a mode battle now; false, changing nothing, while another mode battle is on.
    bool play(PlayerId player, Staged staged);
    /// The pace for the next steps: 1, 2 or 4 times as fast.
    void set_speed(PlayerId player, int speed);
    /// The connection is gone: timers stop, a mode battle is settled at once.
    void leave(PlayerId player);
    /// Everyone out without settling, their timers stopped: as an arena just made.
    void forget_everyone();
    /// The player is back on a new connection without asking: hunting goes on if it was on.
    void resume(PlayerId player);

    bool hunting(PlayerId player) const;
    /// The pace the player's battles are shown at; 1 when they have none.
    int speed(PlayerId player) const;
    /// How many players hunt here now, for the operator's metrics.
    std::size_t hunters() const;
    bool in_mode_battle(PlayerId player) const;
    /// Drops the idle battle on show, if any, and starts the next one now (a move to
    /// another area or room shows at once).
    void restart_idle(PlayerId player);

private:
    struct Show {
        Staged staged;
        std::size_t next_action = 0;
        bool mode = false;
    };
    struct Fighter {
        bool hunting = false;
        int speed = 1;
        std::optional<Show> show;
        std::optional<Scheduler::TimerId> timer;
        /// What staging their last idle battle read, read together before the next.
        ReadMemo::Plan staging_reads;
        ReadMemo::Plan settling_reads;  ///< and paying their last idle win
    };

    void begin_idle(PlayerId player);
    void start_show(PlayerId player, Fighter& fighter, Staged staged, bool mode);
    void step(PlayerId player);
    void finish(PlayerId player);
    /// After a settlement: the pause, then the next idle battle, if still hunting here.
    void hunt_on(PlayerId player);
    /// `hunter`: the player whose idle win it is, whose last payment's reads are read first.
    void settle(Staged& staged, std::optional<PlayerId> hunter = std::nullopt);
    int pause();
    void after(PlayerId player, Fighter& fighter, int milliseconds, void (Arena::*next)(PlayerId));
    void stop_timer(Fighter& fighter);

    Services& services_;
    IdleSource idle_;
    std::unordered_map<PlayerId, Fighter> fighters_;
    std::unordered_map<PlayerId, int> paused_;  ///< hunters whose connection went, with their pace
};

}  // namespace pq::server::battle
