#include "server/battle/arena.hpp"

#include "server/battle/battle_lines.hpp"
#include "server/game/ledger.hpp"
#include "server/services.hpp"

namespace pq::server::battle {

Arena::Arena(Services& services, IdleSource idle) : services_(services), idle_(std::move(idle)) {}

void Arena::hunt(PlayerId player, int speed) {
    paused_.erase(player);
    Fighter& fighter = fighters_[player];
    fighter.speed = std::max(1, speed);
    if (fighter.hunting) return;
    fighter.hunting = true;
    if (!fighter.show && !fighter.timer) begin_idle(player);
}

bool Arena::play(PlayerId player, Staged staged) {
    Fighter& fighter = fighters_[player];
    if (fighter.show && fighter.show->mode) return false;
    stop_timer(fighter);
    fighter.show.reset();  // an idle battle on show is dropped unpaid
    start_show(player, fighter, std::move(staged), true);
    return true;
}

void Arena::set_speed(PlayerId player, int speed) {
    if (const auto found = fighters_.find(player); found != fighters_.end()) found->second.speed = std::max(1, speed);
}

void Arena::leave(PlayerId player) {
    const auto found = fighters_.find(player);
    if (found == fighters_.end()) return;
    Fighter fighter = std::move(found->second);
    fighters_.erase(found);
    stop_timer(fighter);
    if (fighter.hunting) paused_[player] = fighter.speed;
    if (fighter.show && fighter.show->mode) settle(fighter.show->staged);
}

void Arena::forget_everyone() {
    for (auto& [player, fighter] : fighters_) stop_timer(fighter);
    fighters_.clear();
    paused_.clear();
}

void Arena::resume(PlayerId player) {
    const auto found = paused_.find(player);
    if (found != paused_.end()) hunt(player, found->second);
}

bool Arena::hunting(PlayerId player) const {
    const auto found = fighters_.find(player);
    return found != fighters_.end() && found->second.hunting;
}

int Arena::speed(PlayerId player) const {
    const auto found = fighters_.find(player);
    return found != fighters_.end() ? found->second.speed : 1;
}

std::size_t Arena::hunters() const {
    std::size_t hunting = 0;
    for (const auto& [player, fighter] : fighters_) hunting += fighter.hunting ? 1 : 0;
    return hunting;
}

bool Arena::in_mode_battle(PlayerId player) const {
    const auto found = fighters_.find(player);
    return found != fighters_.end() && found->second.show && found->second.show->mode;
}

void Arena::restart_idle(PlayerId player) {
    const auto found = fighters_.find(player);
    if (found == fighters_.end() || !found->second.hunting) return;
    Fighter& fighter = found->second;
    if (fighter.show && fighter.show->mode) return;  // the move shows after the mode battle
    stop_timer(fighter);
    fighter.show.reset();
    begin_idle(player);
}

void Arena::begin_idle(PlayerId player) {
    const auto found = fighters_.find(player);
    if (found == fighters_.end() || !found->second.hunting) return;
    found->second.timer.reset();
    std::optional<Staged> staged;
    ReadMemo::Plan reads = std::move(found->second.staging_reads);
    {
        // Staging reads the player's fighters, gear and progress, many rows more than once,
        // and mostly the rows it read last time.
        Database::RememberReads remember(services_.db, reads);
        staged = idle_(player);
    }
    found->second.staging_reads = std::move(reads);
    if (!staged) {
        found->second.hunting = false;
        return;
    }
    start_show(player, found->second, std::move(*staged), false);
}

void Arena::start_show(PlayerId player, Fighter& fighter, Staged staged, bool mode) {
    services_.deliver(player, battlefield_line(staged.battle));
    fighter.show = Show{std::move(staged), 0, mode};
    after(player, fighter, services_.content.battle.action_ms, &Arena::step);
}

void Arena::step(PlayerId player) {
    Fighter& fighter = fighters_.at(player);
    fighter.timer.reset();
    Show& show = *fighter.show;
    const auto& actions = show.staged.battle.actions;
    if (show.next_action < actions.size()) services_.deliver(player, action_line(actions[show.next_action++]));
    if (show.next_action < actions.size()) {
        after(player, fighter, services_.content.battle.action_ms, &Arena::step);
    } else {
        // The client lands a hit a moment after it starts: settle once the last has landed.
        after(player, fighter, services_.content.battle.settle_ms, &Arena::finish);
    }
}

void Arena::finish(PlayerId player) {
    Fighter& fighter = fighters_.at(player);
    fighter.timer.reset();
    Staged staged = std::move(fighter.show->staged);
    const bool mode = fighter.show->mode;
    fighter.show.reset();
    if (mode) {
        settle(staged);
        return hunt_on(player);
    }
    // Idle wins are many and nobody waits on one: they are paid in groups, one commit
    // each, and the pause before the next battle starts once the settlement is sent.
    services_.commit_group.add([this, player, staged = std::move(staged)]() mutable { settle(staged, player); },
                               [this, player] { hunt_on(player); });
}

void Arena::hunt_on(PlayerId player) {
    // Settling may have sent the player elsewhere, or they left meanwhile; look again.
    const auto found = fighters_.find(player);
    if (found != fighters_.end() && found->second.hunting && !found->second.show && !found->second.timer)
        after(player, found->second, pause(), &Arena::begin_idle);
}

int Arena::pause() {
    // Pauses of slightly different lengths keep players who began together from
    // fighting in step, so the server's work stays spread over time.
    const auto& pace = services_.content.battle;
    const int spread = pace.pause_ms * pace.pause_spread_percent / 100;
    return pace.pause_ms + static_cast<int>(services_.random.between(-spread, spread));
}

void Arena::settle(Staged& staged, std::optional<PlayerId> hunter) {
    try {
        Ledger ledger(services_);
        // Paying a win reads the player's quests, achievements, chest and wallet between its
        // writes, mostly what paying the last one read: read together first, once the
        // ledger's transaction is open, so what is read is what the change sees.
        // Looked up again afterwards: paying may have ended the hunter's stay here.
        const auto plan_of = [this, hunter]() -> ReadMemo::Plan* {
            const auto found = hunter ? fighters_.find(*hunter) : fighters_.end();
            return found == fighters_.end() ? nullptr : &found->second.settling_reads;
        };
        ReadMemo::Plan reads;
        if (ReadMemo::Plan* plan = plan_of()) reads = std::move(*plan);
        {
            Database::RememberReads remember(services_.db, reads);
            staged.settle(ledger);
            ledger.commit();
        }
        if (ReadMemo::Plan* plan = plan_of()) *plan = std::move(reads);
    } catch (const std::exception& error) {
        // The ledger rolled back: nothing was paid, nothing was said.
        services_.log.note(std::string("a battle could not be settled: ") + error.what());
    }
}

void Arena::after(PlayerId player, Fighter& fighter, int milliseconds, void (Arena::*next)(PlayerId)) {
    const Millis delay = milliseconds / std::max(1, fighter.speed);
    fighter.timer = services_.scheduler.after(delay, [this, player, next] { (this->*next)(player); });
}

void Arena::stop_timer(Fighter& fighter) {
    if (fighter.timer) services_.scheduler.cancel(*fighter.timer);
    fighter.timer.reset();
}

}  // namespace pq::server::battle
