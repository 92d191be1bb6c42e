// Battle streams a fuzzer would send: the client never crashes, a line it cannot read stops
// its handler and shows on the overlay, a readable but odd line does only what makes sense,
// and the next battle plays as if nothing had happened.
#include <gtest/gtest.h>

#include "battle_fixture.hpp"

namespace pq::battle {
namespace {

struct BadLine {
    std::string line;
    bool unreadable;  ///< the handler stops and the overlay shows it
};

std::string many(std::string_view type, std::string_view part, int times) {
    std::string line(type);
    for (int k = 0; k < times; ++k) line.append("|").append(part);
    return line;
}

/// `piece` `times` times, joined by '['.
std::string joined(std::string_view piece, int times) {
    std::string text(piece);
    for (int k = 1; k < times; ++k) text.append("[").append(piece);
    return text;
}

std::vector<BadLine> bad_lines() {
    return {
        // Settlement and actions before any battlefield.
        {"bat_js_sl|5|50/100|金币+1", false},
        {"bat_js_sb", false},
        {"bat_s|0|1|5]1]0]0]0]", false},
        // Battlefields: too many units, too many of one side, short or odd units.
        {many("ss_a", "-1[怪[0[1[3", 12), false},
        {many("ss_a", "1[我[1[1[0", 5), false},
        {"ss_a|-2[王[0[1[1|-2[王[0[1[1", false},
        {"ss_a|1[甲[1[1", false},
        {"ss_a|1[甲[99[1[0|-1[乙[-4[1[99999999999999999999|1[丙[0[1[-7", false},
        {"ss_a|1[甲[1[2.5[0|-1[乙[0[-3[1", false},
        {"ss_a|1[甲[1[nan[0", true},
        {"ss_a|1[甲[1[1e40[0", true},
        {"ss_a|1[甲[x[1[0", true},
        {"ss_a|1[甲[1[1[x", true},
        {"ss_a||||", false},
        // Actions: missing data, unreadable numbers, fractions the bar cannot take.
        {"bat_s", true},
        {"bat_s|0", true},
        {"bat_s|0|1", true},
        {"bat_s|0|1|5]1]0]0", true},
        {"bat_s|0|1|5]nan]0]0]0]", true},
        {"bat_s|0|1|5]1e40]0]0]0]", true},
        {"bat_s|0|1|5]1]0]x]0]", true},
        {"bat_s|zero|1|5]1]0]0]0]", true},
        {"bat_s|0|1|5]1]nan]0]0]", false},
        {"bat_s|0|1|5]1]1e40]0]0]", false},
        {"bat_s|0|1|5]1]-1e40]0]0]", false},
        {"bat_s|0|1|5]1]]0]0]", false},
        {"bat_s|99|1|5]1]0]0]0]", false},
        {"bat_s|0|1[1[1[1[1[1[1[1[1[1[1[1|1]1]0]0]0]1", false},
        {"bat_s|0|" + joined("1", 500) + "|" + joined("9", 500) + "]1]" + joined("0.5", 500) + "]1]2147483647]", false},
        {"bat_s|0|1|5]1]0.5]0]-2147483648]", false},
        {"bat_s|0|1|5]1]0.5]0]0]]]]]]", false},
        // Settlements with parts missing.
        {"bat_js_sl|1", true},
        {"bat_js_sl|1|2", true},
        {"bat_js_sl2", true},
    };
}

class BadStreamsTest : public test_support::BattleTest {
protected:
    /// A plain battle after the bad line: its hit lands with its number.
    void expect_a_battle_still_plays() {
        receive({"ss_a|1[甲[1[1.0[0|-1[狼[2[1.0[1", "bat_s|0|1|42]1.0]0.5]0]0]"});
        ticks(wind_up_ticks());
        EXPECT_EQ(numbers(1), std::vector<std::string>{"-42@0"});
        EXPECT_EQ(unit(1).health(), 0.5f);
        ticks(50);
    }
};

TEST_F(BadStreamsTest, EveryLineIsSurvivedAndTheNextBattlePlays) {
    for (const BadLine& c : bad_lines()) {
        SCOPED_TRACE(c.line.substr(0, 80));
        clear_overlay();
        receive({c.line});
        ticks(wind_up_ticks() + 45);  // whatever it showed has gone
        frames(40);
        const std::string type = c.line.substr(0, c.line.find('|'));
        if (c.unreadable) {
            ASSERT_TRUE(overlay());
            EXPECT_NE(overlay()->find("reply \"" + type + "\""), std::string::npos) << *overlay();
        } else {
            EXPECT_FALSE(overlay()) << *overlay();
        }
        EXPECT_LE(game.globe.list_battle.size(), Battlefield::most_units);
        EXPECT_LE(game.globe.battle_ss_log.size(), 1u);
        EXPECT_LE(game.globe.rizhi.size(), 15u);
        clear_overlay();
        expect_a_battle_still_plays();
    }
}

TEST_F(BadStreamsTest, EachSideKeepsToItsSlotsAndUnreadableFiguresTakeTheFirstSet) {
    receive({many("ss_a", "-1[怪[0[1[3", 7) + "|1[甲[1[1[0|1[乙[1[1[1|1[丙[1[1[2"});
    ASSERT_EQ(game.globe.list_battle.size(), 6u) << "six opponents; the seventh ends the setup";
    for (std::size_t k = 0; k < 6; ++k) EXPECT_EQ(game.globe.list_battle[k], game.list_button_battle[k + 2]);

    receive({"ss_a|1[甲[1[1[0|1[乙[1[1[1|1[丙[1[1[2|-1[怪[0[1[3"});
    ASSERT_EQ(game.globe.list_battle.size(), 2u) << "two of ours; the third ends the setup";

    receive({"ss_a|1[甲[7[1[99|-1[怪[0[1[99999999999999999999"});
    EXPECT_EQ(unit(0).figure().set_name, battle.battlefield.figures.AnimatorOverr_juese.front());
    EXPECT_EQ(unit(1).figure().set_name, battle.battlefield.figures.AnimatorOverr.front());
    EXPECT_EQ(unit(0).name().color, Battlefield::name_colours[0]);
}

}  // namespace
}  // namespace pq::battle
