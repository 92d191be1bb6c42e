// The chest button, the drop rates, the guaranteed drop, the recycle switches, the dry run and the undo bin.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/ids.hpp"
#include "chest_fixture.hpp"

namespace pq::chest::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using app::test_support::line;

// The opening depends on the save: a typed setting that is no number ends the tap before any
// request goes out. A good save reaches both the running settings and the device preferences.
TEST_F(ChestTest, TheChestButtonSavesTheSettingsThenOpensTheChest) {
    game.input(app::sz_bx_setting).text = "5";
    tap(chest_button);
    EXPECT_EQ(game.globe.sz_bx, 5);
    EXPECT_EQ(device.preferences.get_int("sz_bx"), 5);
    EXPECT_THAT(sent(), ElementsAre(line("kai_baoxiang|")));

    game.input(app::sz_atk_setting).text = "abc";  // the save stops there, and so does the opening
    tap(chest_button);
    EXPECT_THAT(sent(), IsEmpty());
}

// Rates come in tenths of a percent, so 125 reads 12.5% and 1000 reads 100%. The first list fills
// the even labels and the second the odd ones: rate k of a list goes to label 2k or 2k + 1.
TEST_F(ChestTest, TheDropRatesFillTwoInterleavedColumns) {
    tap(drop_rates_button);
    EXPECT_TRUE(shown(drop_rate_panel));
    EXPECT_THAT(sent(), ElementsAre(line("get_baoxiang")));
    receive({"get_baoxiang|125]80]5]0]0]0]0]0]9|1000]3"});
    EXPECT_EQ(label(drop_rate_table, 0), "普通:12.5%");
    EXPECT_EQ(label(drop_rate_table, 2), "勇者:8%");
    EXPECT_EQ(label(drop_rate_table, 4), "传奇:0.5%");
    EXPECT_EQ(label(drop_rate_table, 14), "圣人:0%");  // the ninth rate has no row
    EXPECT_EQ(label(drop_rate_table, 1), "普通:100%");
    EXPECT_EQ(label(drop_rate_table, 3), "勇者:0.3%");
    // The second list has just two rates, so the third row of its column stays blank.
    EXPECT_EQ(label(drop_rate_table, 5), "");
    tap(drop_rate_panel);
    EXPECT_FALSE(shown(drop_rate_panel));

    receive({"get_baoxiang|12x|1"});
    EXPECT_TRUE(overlay().has_value());
}

TEST_F(ChestTest, TheGuaranteedDropCounterShowsWhatTheServerCounts) {
    receive({"get_baodi|37"});
    EXPECT_EQ(label(guarantee_label), "保底计时:37");
}

// A switch sends its state whenever it changes, whether a tap or a reply moved it, so a reply from
// the server is answered with one line per switch that really moved.
TEST_F(ChestTest, TheRecycleSwitchesSpeakOnlyOnceSignedIn) {
    engine::Toggle& white = *at(recycle_white_switch).toggle_in(0);
    white.set_on(true);  // before sign-in: nothing is sent
    white.set_on(false);
    EXPECT_THAT(sent(), IsEmpty());

    game.login = true;
    const int clicks = sound.clicks;
    tap(recycle_button);
    EXPECT_TRUE(shown(recycle_panel));
    EXPECT_THAT(sent(), ElementsAre(line("get_huishou")));
    receive({"get_huishou|1|0|1"});
    // Green was off already and the reply leaves it off, so nothing is sent for switch 1.
    EXPECT_THAT(sent(), ElementsAre(line("zidong_huishou|0|True"), line("zidong_huishou|2|True")));
    receive({"get_huishou|yes|0|0"});  // any text but "0" is on: white stays, blue goes off
    EXPECT_THAT(sent(), ElementsAre(line("zidong_huishou|2|False")));
    at(recycle_green_switch).toggle_in(0)->set_on(true);
    EXPECT_THAT(sent(), ElementsAre(line("zidong_huishou|1|True")));
    // Each switch says how it is set, whether the server or the player moved it.
    EXPECT_EQ(label(recycle_white_switch, 1), "开");
    EXPECT_EQ(label(recycle_green_switch, 1), "开");
    EXPECT_EQ(label(recycle_blue_switch, 1), "关");
    EXPECT_EQ(sound.clicks, clicks + 1);  // the recycle button; the switches are silent

    receive({"get_huishou|0|0"});  // short: no switch moves
    EXPECT_TRUE(overlay().has_value());
    // The first field would have turned white off; it stays on because the reply is read whole
    // before a switch moves.
    EXPECT_TRUE(white.is_on());
    // The server's answer to a switch must cause no further request, or the two would go on
    // answering each other.
    receive({"zidong_huishou|anything"});
    EXPECT_THAT(sent(), IsEmpty());
    tap(recycle_panel);
    EXPECT_FALSE(shown(recycle_panel));
}

TEST_F(ChestTest, TheDryRunTriesTheTypedThresholdsOnTheLastTreasuresWithoutSavingThem) {
    tap(dry_run_button);
    EXPECT_TRUE(shown(dry_run_panel));
    EXPECT_EQ(label(dry_run_summary), "还没有开过宝箱");
    tap(dry_run_panel);

    game.globe.sz_fq = 10000;  // nobody discards while the items come in
    receive({"kai_baoxiang|1[1[1[5[5[5[5[5^4]", "kai_baoxiang|2[2[7[5[5[5[5[5^1[12]",
             "kai_baoxiang|3[3[9[5[5[5[5[5^[[63]", "kai_baoxiang2|8[8[99[5[5[5[5[5^4]"});  // shown again: not an opening
    // With attack and speed at 5 and the rest at 8, effect 4 is attack step 5 and stays, 12 is
    // speed step 5 and stays, and 63 is step 8 in the last category and stays.
    game.input(app::sz_atk_setting).text = "5";
    game.input(app::sz_sudu_setting).text = "5";
    tap(dry_run_button);
    EXPECT_EQ(label(dry_run_summary), "最近3件法宝中,按当前设置将保留3件");
    // Newest first, and each line names only the effects that earn the keeping: the second
    // treasure's attack step 2 is below 5 and is not listed.
    EXPECT_EQ(label(dry_run_kept), "[传奇] [震] Lv:9 反击增加:8%\n[勇者] [坤] Lv:7 速度增加:5%\n[普通] [乾] Lv:1 攻击增加:5%");
    // The typed 5 was used for the trial alone; the setting in force is still 8.
    EXPECT_EQ(game.globe.sz_atk, 8);

    game.input(app::sz_hp_setting).text = "x";
    tap(dry_run_panel);
    tap(dry_run_button);
    EXPECT_FALSE(shown(dry_run_panel));
    EXPECT_THAT(notices(), ::testing::Contains("血量特效保留等级必须是1到8的整数"));
}

// The level numbers the openings 0 to 51, so the two oldest drop out and 2 to 51 remain. The list
// names the newest 20 and sums up the other 30 in its last line.
TEST_F(ChestTest, TheDryRunLooksBackFiftyOpenings) {
    game.globe.sz_fq = 10000;
    std::vector<std::string> openings;
    for (int k = 0; k < 52; ++k) openings.push_back("kai_baoxiang|1[1[" + std::to_string(k) + "[5[5[5[5[5^7]");
    receive(openings);
    tap(dry_run_button);
    EXPECT_EQ(label(dry_run_summary), "最近50件法宝中,按当前设置将保留50件");
    EXPECT_THAT(label(dry_run_kept), ::testing::StartsWith("[普通] [乾] Lv:51 攻击增加:8%\n"));
    EXPECT_THAT(label(dry_run_kept), ::testing::EndsWith("\n……另有30件"));
}

TEST_F(ChestTest, TheUndoBinListsTheRecentDiscardsAndTakesOneBackByItsId) {
    tap(undo_bin_button);
    EXPECT_TRUE(shown(undo_bin_panel));
    EXPECT_THAT(sent(), ElementsAre(line("get_fangqi")));
    // An entry is the id, the minutes left, the treasure's fields and its effects, parted by '^'.
    // Effects 0 and 63 give attack 1% and counter 8%; the empty places between them are skipped.
    receive({"get_fangqi|42^30^3[2[15[10[600[60[60[30^0[[63|7^4^1[1[2[1[2[3[4[5^"});
    EXPECT_EQ(label(undo_bin_row_0),
              "[传奇] [坤] Lv:15   还可取回30分钟\n速度:10 血量:600 攻击:60 法伤:60 防御:30\n攻击增加:1% 反击增加:8%");
    EXPECT_THAT(label(undo_bin_row_1), ::testing::StartsWith("[普通] [乾] Lv:2   还可取回4分钟\n"));
    EXPECT_THAT(label(undo_bin_row_1), ::testing::EndsWith("\n无特效"));
    EXPECT_TRUE(shown(undo_bin_row_1));
    EXPECT_FALSE(shown(undo_bin_row_2));
    tap(undo_bin_row_1);
    // The request carries the entry's id, 7, and not the row's number.
    EXPECT_THAT(sent(), ElementsAre(line("quhui_fabao|7")));
    tap(undo_bin_row_2);  // hidden and empty: nothing to take back
    EXPECT_THAT(sent(), IsEmpty());

    // An unreadable entry changes no row; an empty bin hides them all.
    receive({"get_fangqi|9^x^1[1[2[1[2[3[4[5^"});
    EXPECT_TRUE(overlay().has_value());
    clear_overlay();
    EXPECT_TRUE(shown(undo_bin_row_1));
    receive({"get_fangqi"});
    EXPECT_FALSE(shown(undo_bin_row_0));
    EXPECT_EQ(label(undo_bin_summary), "最近30分钟内没有放弃的法宝");
    // Row 0 held id 42 until the bin was emptied; a tap must not send that old id.
    tap(undo_bin_row_0);
    EXPECT_THAT(sent(), IsEmpty());
    tap(undo_bin_panel);
    EXPECT_FALSE(shown(undo_bin_panel));
}

// A second listener would run an action twice on one tap, and a missing one would leave the
// control dead, so the count is checked as well as the sound.
TEST_F(ChestTest, EveryChestControlHasOneActionAndClicksOnce) {
    for (const engine::ControlId* control : {&chest_button, &equip_button, &discard_button, &comparison_panel,
                                             &drop_rates_button, &drop_rate_panel, &recycle_button, &recycle_panel,
                                             &dry_run_button, &dry_run_panel, &undo_bin_button, &undo_bin_panel,
                                             &undo_bin_row_0, &undo_bin_row_5}) {
        engine::Node& node = at(*control);
        ASSERT_TRUE(node.button) << control->name;
        EXPECT_EQ(node.button->listener_count(), 1u) << control->name;
        const int clicks = sound.clicks;
        // Clicking the button directly also works for controls that are hidden at this point, such
        // as the rows of an empty bin.
        node.button->click();
        EXPECT_EQ(sound.clicks, clicks + 1) << control->name;
    }
    // Switches make no click sound, so only their listeners are counted.
    for (const engine::ControlId* control : recycle_switches)
        EXPECT_EQ(at(*control).toggle_in(0)->listener_count(), 1u) << control->name;
}

}  // namespace
}  // namespace pq::chest::test
