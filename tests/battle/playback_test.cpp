// The battle on the fixed tick: the battlefield an ss_a sets up, the wind-up of each action,
// its landing on the 20th tick of play, and the actions that never land.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "battle_fixture.hpp"
#include "net/parts.hpp"
#include "ui/visibility.hpp"

namespace pq::battle {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

/// The contrast of two opaque colours, as the accessibility guidelines reckon it (1 to 21).
double contrast(const engine::Color& a, const engine::Color& b) {
    // The brightness of a colour as the eye weighs it: green counts most and blue least. The
    // weights add up to 1, so white gives 1 and black 0.
    const auto luminance = [](const engine::Color& c) {
        // Undoes the gamma of a channel given from 0 to 1; the darkest values follow a straight
        // line instead of the power curve.
        const auto linear = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
    };
    const double la = luminance(a), lb = luminance(b);
    // The brighter colour goes on top, so the order of the arguments does not matter. White and
    // black give 1.05 / 0.05 = 21, equal colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Starts each test with a battlefield of five units, since actions that come before the first
// battlefield are ignored.
class PlaybackTest : public test_support::BattleTest {
protected:
    PlaybackTest() { receive({std::string(five_units)}); }

    // Finished actions stay in this list with zt at "end" until a later one takes their entry, so
    // its size is not the number of actions still running.
    const std::vector<model::ss_act_log>& in_play() { return battle.playback.ss_act; }
    // Counts actions that have been received but that no tick has yet taken into play.
    std::size_t waiting() { return game.globe.battle_ss_log.size(); }
};

TEST_F(PlaybackTest, TheBattlefieldPlacesEachSideInItsSlotsWithNamesColoursHealthAndFigures) {
    // A reference, so after the second ss_a below it shows the new battlefield's units.
    const std::vector<engine::Node*>& units = game.globe.list_battle;
    ASSERT_EQ(units.size(), 5u);
    for (std::size_t k = 0; k < 5; ++k) EXPECT_EQ(units[k], game.list_button_battle[k]) << k;
    for (std::size_t k = 5; k < 9; ++k) EXPECT_FALSE(shown(*game.list_button_battle[k])) << k;

    EXPECT_EQ(unit(0).name().text, "甲");
    EXPECT_EQ(unit(0).name().color, Battlefield::name_colours[1]);
    EXPECT_EQ(unit(1).name().color, Battlefield::name_colours[0]);
    EXPECT_EQ(unit(2).name().color, Battlefield::name_colours[2]);
    for (std::size_t k = 0; k < 3; ++k)  // each name reads on its plate
        EXPECT_GE(contrast(unit(k).name().color, unit(k).plate().color), 4.5) << k;
    EXPECT_EQ(unit(0).health(), 1.0f);
    EXPECT_EQ(unit(1).health(), 0.5f);

    // Ours by index; opponents by the digits of their figure text, plus one.
    EXPECT_EQ(unit(0).figure().set_name, "figure_hero0");
    EXPECT_EQ(unit(1).figure().set_name, "figure_hero3");
    EXPECT_EQ(unit(2).figure().set_name, "figure_monster13");
    EXPECT_EQ(unit(3).figure().set_name, "figure_monster8");
    EXPECT_EQ(unit(4).figure().set_name, "figure_monster1");
    EXPECT_EQ(unit(0).effect().set_name, "texiao0");
    EXPECT_EQ(unit(2).effect().set_name, "texiao2");

    // The special fighter takes the ninth slot; a new battlefield hides what it does not name.
    receive({"ss_a|-2[世界Boss[2[0.75[4|1[甲[1[1.0[0"});
    // Units are listed in the order of the message, not of the slots: the special fighter is first
    // in the list yet stands in slot 8. Its figure digit 4 gives monster5.
    ASSERT_EQ(units.size(), 2u);
    EXPECT_EQ(units[0], game.list_button_battle[8]);
    EXPECT_EQ(units[1], game.list_button_battle[0]);
    EXPECT_EQ(unit(0).figure().set_name, "figure_monster5");
    // The effect set follows the place in the list, so this unit gets texiao0 although it stands
    // in the ninth slot.
    EXPECT_EQ(unit(0).effect().set_name, "texiao0");
    EXPECT_EQ(unit(0).health(), 0.75f);
    for (std::size_t k = 1; k < 8; ++k) EXPECT_FALSE(shown(*game.list_button_battle[k])) << k;
    EXPECT_TRUE(shown(*game.list_button_battle[8]));
}

// The action names actor 0 and target 2, then gives damage 120, the actor's health 0.9 and the
// target's 0.6. Receiving it only queues it; the ticks do the rest.
TEST_F(PlaybackTest, TheAttackStartsOnTheFirstTickOfPlayAndLandsOnTheTwentieth) {
    receive({"bat_s|0|2|120]0.9]0.6]0]0]"});
    EXPECT_EQ(waiting(), 1u);
    EXPECT_EQ(figure_zt(0), 0);

    ticks(1);
    EXPECT_EQ(waiting(), 0u);
    ASSERT_EQ(in_play().size(), 1u);
    EXPECT_EQ(in_play()[0].zt, "start");
    EXPECT_EQ(in_play()[0].h_sz, 1);
    EXPECT_EQ(figure_zt(0), FighterSlot::attack);

    // The count stood at 1 after the first tick, so 18 more bring it to 19, the last tick on which
    // nothing has landed.
    ticks(18);
    EXPECT_EQ(in_play()[0].h_sz, 19);
    EXPECT_THAT(numbers(2), IsEmpty());
    EXPECT_EQ(unit(2).health(), 1.0f);
    EXPECT_EQ(effect_zt(2), 0);

    // On the 20th tick the numbers, the health bars and the struck effect all change together, and
    // the entry is freed with its count back at 0.
    ticks(1);
    EXPECT_EQ(in_play()[0].zt, "end");
    EXPECT_EQ(in_play()[0].h_sz, 0);
    EXPECT_THAT(numbers(2), ElementsAre("-120@0"));
    EXPECT_EQ(unit(2).health(), 0.6f);
    EXPECT_EQ(effect_zt(2), FighterSlot::struck);
    EXPECT_EQ(unit(2).pulse().tt, 1);
    // The target survives with 0.6, so no fade begins.
    EXPECT_EQ(unit(2).fade().js, jianyin::idle);
    EXPECT_EQ(unit(0).health(), 0.9f) << "the actor's bar follows too";
    EXPECT_THAT(numbers(0), IsEmpty()) << "rehp 0 shows nothing on the actor";
}

TEST_F(PlaybackTest, NumbersShowRedForACriticalGreenForSpellsAndHealingAndWhiteOtherwise) {
    // The unit watched may be the actor or a target. In the expected numbers the figure after @ is
    // the colour: 0 white, 1 green, 2 red.
    struct Case {
        std::string line;
        std::size_t unit;
        std::vector<std::string> numbers;
        int effect;
    };
    // After the damage and the two healths come the critical mark, the actor's own change and a
    // second damage. Several targets are split at [ inside a piece: for targets 0[1 and damage
    // 30[45, unit 1 loses 45. An actor's change of 40 shows as healing, -35 as a loss.
    const Case cases[] = {
        {"bat_s|1|3|88]1.0]0.3]1]0]20", 3, {"-88@2", "-20@1"}, FighterSlot::struck},
        {"bat_s|2|0[1|30[45]1.0]0.8[0.1]0]0]", 1, {"-45@0"}, FighterSlot::struck},
        {"bat_s|0|2|60]1.0]0.5]0]40]", 0, {"+40@1"}, FighterSlot::healed},
        {"bat_s|4|1|50]0.7]0.4]0]-35]", 4, {"-35@0"}, 0},
        // An empty piece is no damage of that kind; a zero second damage shows nothing either.
        {"bat_s|2|0|]0.9]0.8]0]0]", 0, {}, FighterSlot::struck},
        {"bat_s|2|1|7]0.9]0.8]0]0]0", 1, {"-7@0"}, FighterSlot::struck},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        receive({c.line});
        ticks(wind_up_ticks());
        EXPECT_EQ(numbers(c.unit), c.numbers);
        EXPECT_EQ(effect_zt(c.unit), c.effect);
        // Effect states are put back by hand, so that one left by this case cannot pass for the
        // result of the next.
        for (std::size_t k = 0; k < 5; ++k) unit(k).effect().zt = 0;
        ticks(50);  // every number has gone
    }
}

TEST_F(PlaybackTest, ActionsOnConsecutiveTicksEachLandTwentyTicksAfterTheyStarted) {
    receive({"bat_s|0|2|10]1.0]0.9]0]0]"});
    receive({"bat_s|1|3|20]1.0]0.8]0]0]"});  // the first entered play on this tick
    // The first action is at count 1 after the second message, so 18 ticks bring it to 19. It
    // lands on the next tick, and the second action one tick later.
    ticks(18);
    EXPECT_THAT(numbers(2), IsEmpty());
    ticks(1);
    EXPECT_THAT(numbers(2), ElementsAre("-10@0"));
    EXPECT_THAT(numbers(3), IsEmpty());
    ticks(1);
    EXPECT_THAT(numbers(3), ElementsAre("-20@0"));
    EXPECT_EQ(in_play().size(), 2u);

    // Finished entries are reused: a third action takes the first free one.
    receive({"bat_s|0|4|30]1.0]0.7]0]0]"});
    ticks(1);
    EXPECT_EQ(in_play().size(), 2u);
    // The third action has taken entry 0, freed by the first, so the list has not grown.
    EXPECT_EQ(in_play()[0].targer, "4");
}

TEST_F(PlaybackTest, ANewerActionReplacesOneNotYetTakenIntoPlay) {
    const std::string first = "bat_s|0|2|111]1.0]0.5]0]0]";
    const std::string second = "bat_s|0|3|222]1.0]0.5]0]0]";
    // Calls the handler directly, twice with no tick between; going through receive would let the
    // first action enter play before the second came.
    battle.battlefield.bat_s(net::Parts(first, '|'));
    battle.battlefield.bat_s(net::Parts(second, '|'));
    EXPECT_EQ(waiting(), 1u);
    ticks(wind_up_ticks());
    EXPECT_THAT(numbers(2), IsEmpty());
    EXPECT_THAT(numbers(3), ElementsAre("-222@0"));
    EXPECT_EQ(in_play().size(), 1u);
}

// The units are 0 to 4. An actor of 5 or -1 is refused, and so is a target that is missing, empty
// or not a number. One bad target among several drops the whole action, so the valid unit 2 is not
// hit either.
TEST_F(PlaybackTest, ActionsNamingUnitsTheBattleLacksAreDroppedShowingNothing) {
    for (const char* line : {"bat_s|5|2|9]1]0]0]0]", "bat_s|-1|2|9]1]0]0]0]", "bat_s|0|2[7|9[9]1]0[0]0]0]",
                             "bat_s|0||9]1]0]0]0]", "bat_s|0|x|9]1]0]0]0]", "bat_s|0|2[|9[9]1]0[0]0]0]"}) {
        SCOPED_TRACE(line);
        receive({line});
        ticks(1);
        // The action is already over after its first tick, so the check happens when it enters
        // play and not when it would land.
        EXPECT_EQ(in_play().back().zt, "end");
        EXPECT_EQ(figure_zt(0), 0) << "not even the attack starts";
        ticks(wind_up_ticks());
        for (std::size_t k = 0; k < 5; ++k) EXPECT_THAT(numbers(k), IsEmpty()) << k;
        EXPECT_EQ(unit(2).health(), 1.0f);
    }
    EXPECT_EQ(in_play().size(), 1u) << "every dropped action freed its entry";
    EXPECT_FALSE(overlay());

    // An action already winding up when a smaller battlefield comes is dropped with it.
    receive({"bat_s|0|4|9]1]0]0]0]"});
    // Five ticks into the wind-up, the new battlefield has only two units, so target 4 no longer
    // exists when the action would land.
    ticks(5);
    receive({"ss_a|1[甲[1[1.0[0|-1[狼[2[1.0[1"});
    ticks(wind_up_ticks());
    EXPECT_THAT(numbers(1), IsEmpty());
}

TEST_F(PlaybackTest, AFallenUnitFadesOutAndStaysGoneUntilTheNextBattlefield) {
    receive({"bat_s|0|2|500]1.0]0]0]0]"});
    ticks(wind_up_ticks());
    engine::Node& fallen = unit(2).node();
    EXPECT_EQ(unit(2).health(), 0.0f);
    EXPECT_EQ(unit(2).fade().js, jianyin::fading);

    // Part of the way through, the unit is half transparent but still takes taps; these are
    // switched off only when the fade is complete.
    frames(10);
    EXPECT_LT(fallen.canvas_group().opacity, 0.75f);
    EXPECT_GT(fallen.canvas_group().opacity, 0.0f);
    EXPECT_TRUE(fallen.canvas_group().interactable);
    frames(30);
    EXPECT_LE(fallen.canvas_group().opacity, 0.0f);
    EXPECT_FALSE(fallen.canvas_group().interactable) << "the fade completes: no taps on a fallen unit";
    EXPECT_EQ(unit(2).fade().js, jianyin::idle);

    receive({std::string(five_units)});
    EXPECT_TRUE(shown(fallen));
    // A few frames more show that the old fade does not carry on after the unit has been restored.
    frames(5);
    EXPECT_TRUE(shown(fallen));
}

TEST_F(PlaybackTest, ANewBattlefieldStopsAFadeHalfWay) {
    // A health below zero counts as fallen, just as zero does.
    receive({"bat_s|0|3|500]1.0]-0.2]0]0]"});
    ticks(wind_up_ticks());
    frames(5);
    EXPECT_EQ(unit(3).fade().js, jianyin::fading);
    receive({std::string(five_units)});
    EXPECT_EQ(unit(3).fade().js, jianyin::idle);
    // Gives a fade that was still running the chance to show itself; the unit must stay visible.
    frames(5);
    EXPECT_TRUE(shown(unit(3).node()));
}

// Uses the plain fixture, because here no battlefield may have been received yet.
class FirstBattleTest : public test_support::BattleTest {};

TEST_F(FirstBattleTest, ActionsBeforeTheFirstBattlefieldAreIgnored) {
    receive({"bat_s|0|1|5]1]0]0]0]"});
    // This flag turns from 0 to 1 with the first ss_a. Until then an action is not even queued.
    EXPECT_EQ(battle.battlefield.dengluss, 0);
    EXPECT_TRUE(game.globe.battle_ss_log.empty());
    // A battlefield without units still counts as one: the flag is set, the list is empty and all
    // slots are hidden.
    receive({"ss_a"});
    EXPECT_EQ(battle.battlefield.dengluss, 1);
    EXPECT_TRUE(game.globe.list_battle.empty());
    for (engine::Node* slot : game.list_button_battle) EXPECT_FALSE(shown(*slot));
    receive({"bat_s|0|1|5]1]0]0]0]"});
    ticks(1);
    EXPECT_EQ(battle.playback.ss_act.back().zt, "end") << "an empty battlefield drops every action";
}

}  // namespace
}  // namespace pq::battle
