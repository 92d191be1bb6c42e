// The battle engine: the same seed and sides give the same battle, and each rule of the
// battle page shows in the stream (a table of one-strike fixtures without spread).
#include <gtest/gtest.h>

#include "server/battle/battle_lines.hpp"
#include "server/battle/engine.hpp"
#include "server/content/content.hpp"
#include "server/settings.hpp"

namespace pq::server::battle {
namespace {

// Loaded once, on first use, and shared by the tests as const. A test that needs other rules
// changes its own copy, so no change leaks into another test.
const Content& shipped() {
    static const Content content = load_content(ServerSettings().content_dir);
    return content;
}

// Sets only what a plain strike needs and leaves the rest at Combatant's defaults, so that a test
// shows one rule by setting one field. Units start at full health.
Combatant unit(Side side, std::int64_t health, std::int64_t attack, std::int64_t speed) {
    Combatant c;
    c.name = side == Side::player ? "甲" : "狼";
    c.side = side;
    c.max_health = c.health = health;
    c.attack = attack;
    c.speed = speed;
    return c;
}

// Renders a battle as the text the client receives, the battlefield first and then each action in
// order. Comparing two battles this way covers the fields those lines carry, with health fractions
// to three decimals.
std::vector<std::string> lines(const Battle& battle) {
    std::vector<std::string> out{battlefield_line(battle).framed(100000)};
    for (const Action& action : battle.actions) out.push_back(action_line(action).framed(100000));
    return out;
}

TEST(BattleEngine, TheSameSeedAndSidesGiveTheSameBattle) {
    const auto& rules = shipped().battle;
    std::vector<Combatant> sides{unit(Side::player, 900, 60, 105), unit(Side::player, 700, 50, 110),
                                 unit(Side::opponent, 400, 40, 100), unit(Side::opponent, 400, 40, 100),
                                 unit(Side::opponent, 400, 40, 100)};
    // Magic, a crit chance and a split give the dice something to decide, so that another seed can
    // lead to a different battle.
    sides[0].magic = 45;
    sides[0].crit_per_mille = 300;
    sides[1].split_percent = 50;
    const Battle first = resolve(rules, sides, 42);
    const Battle again = resolve(rules, sides, 42);
    const Battle other = resolve(rules, sides, 43);
    EXPECT_EQ(lines(first), lines(again));
    EXPECT_NE(lines(first), lines(other));
    EXPECT_EQ(first.outcome, Outcome::won);
    ASSERT_FALSE(first.actions.empty());
    // Units are numbered in the order they were passed, so 2 to 4 are the wolves. Three times 400
    // is exactly 1200: damage beyond a unit's remaining health is not counted as lost.
    EXPECT_EQ(first.health_lost[2] + first.health_lost[3] + first.health_lost[4], 1200);  // every wolf is down
}

TEST(BattleEngine, TheLinesCarryEveryFieldInTheClientsOrder) {
    // Built by hand, without the engine, so that only the formatting is tested. Health goes out as
    // a fraction of the maximum: the boss's 250 of 1000 becomes 0.250.
    Battle battle;
    Combatant hero = unit(Side::player, 100, 0, 0);
    hero.colour = 1;
    hero.figure = 4;
    Combatant boss = unit(Side::boss, 1000, 0, 0);
    boss.health = 250;
    boss.name = "世界Boss";
    boss.colour = 2;
    boss.figure = 99;
    battle.units = {hero, boss};
    EXPECT_EQ(battlefield_line(battle).framed(1000), "ss_a|0[甲[1[1.000[4|-2[世界Boss[2[0.250[99;");

    // After the subject and the targets, the groups joined by ] are damage, the subject's health,
    // the targets' health, critical, own health change and magic damage. Inside a group, [
    // separates one value per target, in the order of the targets.
    Action action;
    action.subject = 0;
    action.targets = {1, 2};
    action.damage = {120, 80};
    action.magic_damage = {30, 0};
    action.subject_health = 0.5;
    action.target_health = {0.25, 0};
    action.critical = true;
    action.own_health_change = -35;
    EXPECT_EQ(action_line(action).framed(1000), "bat_s|0|1[2|120[80]0.500]0.250[0.000]1]-35]30[0;");
}

TEST(BattleEngine, EachRuleShowsInTheFirstStrike) {
    // A copy with the values the expected lines depend on pinned, so that retuning the shipped
    // rules does not break them. Without spread the damage comes out exact.
    content::BattleRules rules = shipped().battle;
    rules.spread_percent = 0;
    rules.magic_defence_percent = 50;
    rules.damage_reduction_cap_percent = 75;
    rules.poison_percent_of_health = 10;
    // Worked numbers for the table: attack 100 against defence 100 gives 100² / 200 = 50, leaving
    // 0.950. Magic 100 meets only 50 of that defence, so 100² / 150 = 66 after truncation, and 50
    // + 66 leaves 0.884. A reduction of 90% is capped at 75%, so 25 gets through.
    struct Case {
        const char* rule;
        std::function<void(Combatant& striker, Combatant& struck)> set;
        std::string first_line;  ///< the striker's action
    };
    // The striker (unit 0, faster) hits the struck (unit 1, health 1000) first; a split
    // needs a second foe, which the dice of this seed strike first.
    const Case cases[] = {
        {"attack² / (attack + defence)", [](Combatant&, Combatant& d) { d.defence = 100; }, "bat_s|0|1|50]1.000]0.950]0]0]0"},
        {"no defence: the whole attack", [](Combatant&, Combatant&) {}, "bat_s|0|1|100]1.000]0.900]0]0]0"},
        {"a critical strike at the crit damage",
         [](Combatant& s, Combatant&) { s.crit_per_mille = 1000, s.crit_damage_per_mille = 2000; },
         "bat_s|0|1|200]1.000]0.800]1]0]0"},
        {"magic meets half the defence, shown apart",
         [](Combatant& s, Combatant& d) { s.magic = 100, d.defence = 100; }, "bat_s|0|1|50]1.000]0.884]0]0]66"},
        {"magic bonus", [](Combatant& s, Combatant&) { s.magic = 100, s.magic_bonus_percent = 50; },
         "bat_s|0|1|100]1.000]0.750]0]0]150"},
        {"damage bonus", [](Combatant& s, Combatant&) { s.damage_bonus_percent = 30; }, "bat_s|0|1|130]1.000]0.870]0]0]0"},
        {"damage reduction, capped", [](Combatant&, Combatant& d) { d.damage_reduction_percent = 90; },
         "bat_s|0|1|25]1.000]0.975]0]0]0"},
        {"lifesteal heals the striker up to full",
         [](Combatant& s, Combatant&) { s.health = 500, s.lifesteal_percent = 50; }, "bat_s|0|1|100]0.550]0.900]0]50]0"},
        {"split strikes a second foe", [](Combatant& s, Combatant&) { s.split_percent = 100; },
         "bat_s|0|2[1|100[100]1.000]0.900[0.900]0]0]0[0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        // Fresh units for every case, because set changes them in place. The speeds of 200 and 100
        // make the striker's action the first in the battle.
        Combatant striker = unit(Side::player, 1000, 100, 200);
        Combatant struck = unit(Side::opponent, 1000, 10, 100);
        c.set(striker, struck);
        std::vector<Combatant> sides{striker, struck};
        // Added at the end, so the striker and the struck keep the numbers 0 and 1 that the
        // expected lines use.
        if (striker.split_percent > 0) sides.push_back(unit(Side::opponent, 1000, 10, 50));
        const Battle battle = resolve(rules, sides, 7, 1);
        ASSERT_FALSE(battle.actions.empty());
        // The table leaves out the closing semicolon that framed() adds.
        EXPECT_EQ(action_line(battle.actions[0]).framed(1000), c.first_line + ";");
    }
}

TEST(BattleEngine, WoundsBiteOnTheWoundedUnitsOwnTurnAndSpeedDecidesWhoActsFirst) {
    content::BattleRules rules = shipped().battle;
    rules.spread_percent = 0;
    rules.poison_percent_of_health = 10;
    Combatant slow = unit(Side::player, 1000, 100, 50);
    // Makes the slow unit's strike poison its foe. The order is then: the fast unit strikes, the
    // slow one strikes and poisons, and the fast one loses 10% of 1000 on its next turn.
    slow.poison_percent = 100;
    const Combatant fast = unit(Side::opponent, 1000, 100, 150);
    const Battle battle = resolve(rules, {slow, fast}, 1, 2);
    ASSERT_GE(battle.actions.size(), 3u);
    EXPECT_EQ(battle.actions[0].subject, 1);  // the faster one first, though listed second
    EXPECT_EQ(battle.actions[1].subject, 0);
    EXPECT_EQ(battle.actions[2].own_health_change, -100);  // poisoned: 10% of its health
}

TEST(BattleEngine, AnUndecidedBattleIsLostAndADeadUnitNeverActs) {
    const auto& rules = shipped().battle;
    // Strikes of about 1 against 100000 health cannot fell anyone before max_rounds ends the
    // battle, and the player's side does not win by surviving.
    const Battle stalemate = resolve(rules, {unit(Side::player, 100000, 1, 100), unit(Side::opponent, 100000, 1, 90)}, 3);
    EXPECT_EQ(stalemate.outcome, Outcome::lost);
    EXPECT_EQ(stalemate.rounds, rules.max_rounds);

    // One strike of 1000 far exceeds 100 health, so the faster unit's first action ends the
    // battle. The fraction reported is exactly 0.0, not a negative number for the excess.
    const Battle quick = resolve(rules, {unit(Side::player, 100, 1000, 100), unit(Side::opponent, 100, 1000, 90)}, 3);
    ASSERT_EQ(quick.actions.size(), 1u);  // the slower one fell before its turn
    EXPECT_EQ(quick.outcome, Outcome::won);
    EXPECT_EQ(quick.actions[0].target_health, std::vector<double>{0.0});
}

}  // namespace
}  // namespace pq::server::battle
