// The battle rules (docs/rules/battle.md): order, targets, damage, criticals, magic,
// healing, defence and the mutation effects, on dice of the battle's own seed.
#include "server/battle/engine.hpp"

#include <algorithm>
#include <numeric>
#include <random>

namespace pq::server::battle {

namespace {

// The copied unit keeps its starting values while the health beside it changes; the losses at the
// end are the difference. That health may fall below zero, so what is reported from it is floored
// at zero.
struct Fighter {
    Combatant unit;
    std::int64_t health = 0;
    std::int64_t poison = 0;  ///< lost each own turn
    // Grows with each bleeding strike, whereas poison keeps only the strongest dose. Neither wears
    // off during the battle.
    std::int64_t bleed = 0;
    bool alive() const { return health > 0; }
};

// One generator serves the whole battle, so the order of draws is part of the result: adding,
// skipping or moving a draw changes what follows for the same seed.
class Dice {
public:
    explicit Dice(std::uint64_t seed) : engine_(seed) {}
    std::int64_t between(std::int64_t low, std::int64_t high) {
        return std::uniform_int_distribution<std::int64_t>(low, high)(engine_);
    }
    // A chance of zero or less draws nothing and leaves the generator where it was; 1000 or more
    // succeeds but still uses a draw.
    bool per_mille(std::int64_t chance) { return chance > 0 && between(1, 1000) <= chance; }
    bool percent(std::int64_t chance) { return per_mille(chance * 10); }

private:
    std::mt19937_64 engine_;
};

// Opponents and the boss count as one side against the player's.
bool foes(const Fighter& a, const Fighter& b) { return (a.unit.side == Side::player) != (b.unit.side == Side::player); }

/// attack² / (attack + defence): a strike never does nothing, and defence matters most
/// against the weak.
std::int64_t strike(std::int64_t power, std::int64_t defence) {
    // Power of zero deals nothing; leaving here also keeps the divisor below above zero.
    if (power <= 0) return 0;
    // Power 100 against defence 50 gives 10000 / 150 = 66.
    return std::max<std::int64_t>(1, power * power / (power + std::max<std::int64_t>(0, defence)));
}

double fraction(const Fighter& f) {
    return f.health <= 0 ? 0.0 : static_cast<double>(f.health) / static_cast<double>(std::max<std::int64_t>(1, f.unit.max_health));
}

class Resolver {
public:
    Resolver(const content::BattleRules& rules, std::vector<Combatant> units, std::uint64_t seed)
        : rules_(rules), dice_(seed) {
        for (Combatant& unit : units) {
            unit.max_health = std::max<std::int64_t>(1, unit.max_health);
            // Everyone starts alive: a unit handed in with no health gets 1, and one above its
            // maximum is cut to it.
            unit.health = std::clamp<std::int64_t>(unit.health, 1, unit.max_health);
            fighters_.push_back({unit, unit.health, 0, 0});
        }
    }

    Battle run(int rounds) {
        Battle battle;
        // The fighters are never reordered, so an index in this list is the one the actions use.
        for (const Fighter& f : fighters_) battle.units.push_back(f.unit);
        while (battle.rounds < rounds && side_standing(true) && side_standing(false)) {
            ++battle.rounds;
            for (const std::size_t index : turn_order()) {
                // The order is fixed when the round begins, so a unit that fell earlier in the
                // round still comes up here.
                if (!fighters_[index].alive()) continue;
                // Checked before each turn because the turn needs at least one living foe to pick
                // from.
                if (!side_standing(true) || !side_standing(false)) break;
                battle.actions.push_back(act(index));
            }
        }
        // If the last units of both sides fall in the same turn, one by the strike and one by its
        // wounds, the battle is lost.
        battle.outcome = side_standing(true) && !side_standing(false) ? Outcome::won : Outcome::lost;
        // Overkill is not counted: from 100 down to -20 is a loss of 100. A unit that started hurt
        // and healed past its start gets a negative loss.
        for (const Fighter& f : fighters_) battle.health_lost.push_back(f.unit.health - std::max<std::int64_t>(0, f.health));
        return battle;
    }

private:
    bool side_standing(bool player) const {
        return std::any_of(fighters_.begin(), fighters_.end(),
                           [&](const Fighter& f) { return f.alive() && (f.unit.side == Side::player) == player; });
    }

    std::vector<std::size_t> turn_order() const {
        std::vector<std::size_t> order(fighters_.size());
        std::iota(order.begin(), order.end(), 0);
        // A stable sort keeps list order between units of equal speed, which the promised tie rule
        // rests on.
        std::stable_sort(order.begin(), order.end(),
                         [&](std::size_t a, std::size_t b) { return fighters_[a].unit.speed > fighters_[b].unit.speed; });
        return order;
    }

    std::vector<std::size_t> living_foes(std::size_t of) const {
        std::vector<std::size_t> found;
        for (std::size_t i = 0; i < fighters_.size(); ++i)
            if (fighters_[i].alive() && foes(fighters_[of], fighters_[i])) found.push_back(i);
        return found;
    }

    std::int64_t spread(std::int64_t value) {
        const std::int64_t percent = 100 + dice_.between(-rules_.spread_percent, rules_.spread_percent);
        // With a spread of 10 the percent lies in 90 to 110: 66 at 110 becomes 72. A positive
        // amount stays at least 1, and zero stays zero.
        return std::max<std::int64_t>(value > 0 ? 1 : 0, value * percent / 100);
    }

    /// Damage bonus of the striker and reduction of the struck, applied to one amount.
    std::int64_t adjusted(std::int64_t amount, const Combatant& by, const Combatant& on) const {
        const int reduction = std::clamp(on.damage_reduction_percent, 0, rules_.damage_reduction_cap_percent);
        // The bonus comes first and each step rounds down: 50 with a 20 percent bonus is 60, then
        // 42 after a 30 percent reduction.
        amount = amount * (100 + std::max(0, by.damage_bonus_percent)) / 100;
        return std::max<std::int64_t>(amount > 0 ? 1 : 0, amount * (100 - reduction) / 100);
    }

    Action act(std::size_t index) {
        Fighter& self = fighters_[index];
        const Combatant& me = self.unit;
        Action action;
        action.subject = static_cast<int>(index);

        std::vector<std::size_t> foes_left = living_foes(index);
        std::vector<std::size_t> struck;
        const auto pick = [&] {
            const auto at = static_cast<std::size_t>(dice_.between(0, static_cast<std::int64_t>(foes_left.size()) - 1));
            struck.push_back(foes_left[at]);
            // Removing the chosen foe makes a second pick land on a different one.
            foes_left.erase(foes_left.begin() + static_cast<std::ptrdiff_t>(at));
        };
        pick();
        // The split chance is rolled only when another foe is left.
        if (!foes_left.empty() && dice_.percent(me.split_percent)) pick();

        // One roll covers the whole turn, so both targets of a split take a critical or neither
        // does. Magic is not multiplied by it.
        action.critical = dice_.per_mille(me.crit_per_mille);
        std::int64_t dealt = 0;
        for (const std::size_t t : struck) {
            Fighter& target = fighters_[t];
            std::int64_t hit = spread(strike(me.attack, target.unit.defence));
            if (action.critical) hit = hit * me.crit_damage_per_mille / 1000;
            hit = adjusted(hit, me, target.unit);
            const std::int64_t magic_defence = target.unit.defence * rules_.magic_defence_percent / 100;
            // The spread is drawn even for a unit without magic, whose spell is then set to 0, so
            // magic does not shift the later draws.
            std::int64_t spell = spread(strike(me.magic, magic_defence)) * (100 + std::max(0, me.magic_bonus_percent)) / 100;
            spell = me.magic > 0 ? adjusted(spell, me, target.unit) : 0;
            target.health -= hit + spell;
            dealt += hit + spell;
            // A target that just fell takes no poison and uses no draw for it. A dose of 4 percent
            // on 500 maximum health is 20.
            if (target.alive() && dice_.percent(me.poison_percent))
                target.poison = std::max(target.poison, target.unit.max_health * rules_.poison_percent_of_health / 100);
            if (target.alive() && dice_.percent(me.bleed_percent))
                target.bleed += std::max<std::int64_t>(1, me.attack * rules_.bleed_percent_of_attack / 100);
            action.targets.push_back(static_cast<int>(t));
            action.damage.push_back(hit);
            action.magic_damage.push_back(spell);
            action.target_health.push_back(fraction(target));
        }

        // Lifesteal heals what it can; wounds bite after the strike, so a dying unit still acts.
        const std::int64_t heal = std::min(dealt * std::max(0, me.lifesteal_percent) / 100, me.max_health - self.health);
        const std::int64_t wound = self.poison + self.bleed;
        const std::int64_t before = self.health;
        // Healing is capped before wounds are taken off: at 95 of 100, a heal of 5 and wounds of
        // 12 leave 88, a change of -7.
        self.health = std::min(me.max_health, self.health + std::max<std::int64_t>(0, heal)) - wound;
        // The reported change stops at zero health: from 10 to -5 it is -10.
        action.own_health_change = std::max<std::int64_t>(0, self.health) - before;
        action.subject_health = fraction(self);
        return action;
    }

    const content::BattleRules& rules_;
    Dice dice_;
    std::vector<Fighter> fighters_;
};

}  // namespace

Battle resolve(const content::BattleRules& rules, std::vector<Combatant> units, std::uint64_t seed, int rounds) {
    // Zero or a negative count falls back to the rules' maximum. The resolver only refers to the
    // rules, which is enough because it lives for this one call.
    return Resolver(rules, std::move(units), seed).run(rounds > 0 ? rounds : rules.max_rounds);
}

}  // namespace pq::server::battle
