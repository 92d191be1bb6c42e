// The relics: the swords and their upgrades, the treasures and their detail, the
// impressions, the artifacts and their recipes and battles, the element points.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/feature_fixture.hpp"
#include "heroes/ids.hpp"
#include "heroes/relic_ids.hpp"
#include "model/bonus_tables.hpp"
#include "model/controller_tables.hpp"
#include "model/name_tables.hpp"
#include "ui/parts_of.hpp"

namespace pq::heroes {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using app::test_support::line;

// Plays server replies and taps against the relic screens, then checks what is shown and what is
// sent back. Reading sent() also empties it, so a check sees just the lines since the last read,
// and a bare sent() discards those of the setup. Many replies leave out which sword or artifact
// they concern: the screens remember the last one viewed or tapped, so the order of steps inside a
// test matters.
class RelicsTest : public app::test_support::FeatureTest {
protected:
    RelicsTest() {
        // The sprites count from 1 and the swords from 0, so sword 2 shows jian3.
        for (int k = 1; k <= 5; ++k) device.sprites.add("jian" + std::to_string(k));
    }

    std::string sword_picture_name() { return ui::picture(at(sword_picture), 0).sprite; }
    engine::Color artifact_colour(std::size_t k) { return ui::picture(*game.list_button_shenqi.at(k), 0).color; }
};

TEST_F(RelicsTest, ViewingASwordShowsItsPictureLevelStarsAndWhatTheyAdd) {
    // Five pairs of level and stars, one for each sword: sword 4 gets the last pair, 9 and 10.
    receive({"get_xianjian|1|2|3|4|5|6|7|8|9|10"});
    EXPECT_TRUE(shown(sword_panel));
    EXPECT_EQ(sword_picture_name(), "jian1");
    // Holds the viewed sword, its level and its stars; the list alone selects sword 0.
    EXPECT_EQ(game.xianjian_sz, (std::array<int, 3>{0, 1, 2}));
    EXPECT_EQ(label(sword_4_row, 1), "等级:9   星级:10");
    EXPECT_EQ(label(sword_picture), "轩辕剑 Lv:1");

    tap(*at(sword_2_row).button_node_in(0));
    EXPECT_THAT(sent(), ElementsAre(line("xj_chakan|2")));
    // The reply has a level and stars but no sword; the row tapped before it decides that sword 2
    // changes.
    receive({"xj_chakan|7|3"});
    EXPECT_EQ(sword_picture_name(), "jian3");
    EXPECT_EQ(label(sword_2_row, 1), "等级:7   星级:3");
    // Each number stands beside the stat it raises: a level gives speed 6, health 50,
    // attack 4, spell damage 4 and defence 2 (the server's rule).
    const std::pair<const char*, const char*> stats[] = {
        {"速度:", "42"}, {"血量:", "350"}, {"攻击:", "28"}, {"法伤:", "28"}, {"防御:", "14"}};
    // Captions are looked up by name and compared along with their values, so two values swapped
    // between stats would fail here.
    for (std::size_t s = 0; s < 5; ++s) {
        engine::Node* caption = at(sword_panel).find("sword_stat_" + std::to_string(s) + "_caption");
        ASSERT_NE(caption, nullptr);
        EXPECT_EQ(label(*caption), stats[s].first);
        EXPECT_EQ(label(*sword_stats[s]), stats[s].second);
    }
    EXPECT_EQ(label(sword_bonus_caption), "攻击加成:");
    // Follows the stars, not the level: 3 stars show 3%, and the upgrade test expects 24% for 24.
    EXPECT_EQ(label(sword_bonus_label), "3%");
    EXPECT_EQ(label(sword_picture), "太阿剑 Lv:7");

    tap(sword_close_button);
    EXPECT_FALSE(shown(sword_panel));
}

TEST_F(RelicsTest, AnUpgradeThroughTheDialogRaisesTheCounterWithoutAskingAgain) {
    receive({"get_xianjian|4|23|0|0|0|0|0|0|0|0"});
    tap(sword_star_up_button);
    EXPECT_EQ(label(confirm_message), "需要对应碎片:1200个");
    tap(confirm_button);
    EXPECT_THAT(sent(), ElementsAre(line("shengxing|0")));
    // The success reply carries no numbers, so the screen itself adds one to the stars it holds,
    // 23 to 24.
    receive({"shengxing"});
    EXPECT_EQ(game.xianjian_sz[2], 24);
    EXPECT_EQ(label(sword_0_row, 1), "等级:4   星级:24");
    EXPECT_EQ(label(sword_bonus_label), "24%");
    // Likewise for the level, 4 to 5, which lifts health to 5*50 = 250.
    receive({"xj_shengji"});
    EXPECT_EQ(label(sword_picture), "轩辕剑 Lv:5");
    EXPECT_EQ(label(*sword_stats[1]), "250");
    EXPECT_THAT(notices(), ElementsAre("升星成功", "升级成功"));
    // The sent lines were last read after confirming, so an empty list shows that neither success
    // triggered a new request.
    EXPECT_THAT(sent(), IsEmpty());
}

TEST_F(RelicsTest, ASwordReplyWithACounterThatIsNoNumberChangesNothing) {
    receive({"get_xianjian|1|2|3|4|5|6|7|8|9|10"});
    // Three ways to fail: a letter in the middle of the list, a missing star count and a letter
    // for the level. The x stands where sword 1 has its stars, which is why that row is checked
    // below.
    receive({"get_xianjian|1|2|3|x|5|6|7|8|9|10", "xj_chakan|7", "xj_chakan|a|1"});
    EXPECT_TRUE(overlay().has_value());
    EXPECT_EQ(game.xianjian_sz, (std::array<int, 3>{0, 1, 2}));
    EXPECT_EQ(label(sword_1_row, 1), "等级:3   星级:4");
}

TEST_F(RelicsTest, TheTreasurePanelShowsTheChestAndItsProgress) {
    // The chest label takes its count from the entry with 10, here 6; the entry with 16 is the
    // silver chest that the impressions panel counts.
    receive({"get_wupin|1[10[6[0[0[0|2[16[3[0[0[0"});
    sent();
    tap(treasures_button);
    EXPECT_TRUE(shown(treasure_panel));
    EXPECT_EQ(label(chest_count_label), "6");
    EXPECT_THAT(sent(), ElementsAre(line("get_fabao")));
    receive({"get_fabao|3|40|160"});
    EXPECT_EQ(label(chest_progress), "40/160 宝箱等级:3");
    // 40 of 160 fills a quarter of the bar.
    EXPECT_FLOAT_EQ(ui::picture(at(chest_progress), 1).fill_amount, 0.25f);
    receive({"get_fabao|1|0|0"});  // nothing needed yet: an empty bar
    EXPECT_FLOAT_EQ(ui::picture(at(chest_progress), 1).fill_amount, 0.0f);
    // Levels go to the slots in order, and a list shorter than the slots leaves the remaining ones
    // untouched.
    receive({"get_fabao2|5]0]12"});
    EXPECT_EQ(label(*game.list_button_fabao[0], 1), "Lv:5");
    EXPECT_EQ(label(*game.list_button_fabao[2], 1), "Lv:12");
    EXPECT_EQ(label(*game.list_button_fabao[3], 1), "Lv:0");  // as the template had it

    tap(*game.list_button_fabao[6]);
    EXPECT_THAT(sent(), ElementsAre(line("get_fabao_xq|6")));
    tap(treasure_panel);  // closing it stops the chest playing by itself
    EXPECT_FALSE(shown(treasure_panel));
    EXPECT_EQ(game.globe.sz_bx, 10000);
    EXPECT_EQ(game.globe.sz_fq, 10000);
}

TEST_F(RelicsTest, ATreasuresDetailShowsWhatItReadsAndLeavesTheRest) {
    // Before the ^ come grade, kind, level and five stats; after it come the effects, one for each
    // line from 7 on. An empty effect blanks its line. The expected texts fit 64 effects in steps
    // of eight: 0 gives 1%, 63 gives 8%, and below 5 gives 6% while 64 falls outside and blanks
    // its line.
    receive({"get_fabao_xq|3[2[15[1[2[3[4[5^0[[63"});
    EXPECT_TRUE(shown(treasure_detail_panel));
    const char* texts[] = {"[传奇] [坤] Lv:15", "速度:1", "血量:2", "攻击:3", "法伤:4", "防御:5",
                           "攻击增加:1%",        "",       "反击增加:8%", ""};
    for (std::size_t k = 0; k < std::size(texts); ++k) EXPECT_EQ(label(treasure_detail, k + 1), texts[k]) << k + 1;

    // The unknown grade keeps the whole title line, so level 16 is not shown either. Two values
    // replace the first two stats and the other stats stay.
    receive({"get_fabao_xq|9[2[16[7[8^64[x[5"});  // a grade outside the table, two values, odd effects
    EXPECT_FALSE(overlay().has_value());
    EXPECT_EQ(label(treasure_detail, 1), "[传奇] [坤] Lv:15");
    EXPECT_EQ(label(treasure_detail, 2), "速度:7");
    EXPECT_EQ(label(treasure_detail, 3), "血量:8");
    EXPECT_EQ(label(treasure_detail, 4), "攻击:3");
    EXPECT_EQ(label(treasure_detail, 7), "");
    EXPECT_EQ(label(treasure_detail, 9), "攻击增加:6%");
    tap(treasure_detail_panel);
    EXPECT_FALSE(shown(treasure_detail_panel));
}

TEST_F(RelicsTest, ImpressionsCountSilverChestsAndASingleDrawGoesToTheLog) {
    receive({"get_wupin|2[16[3[0[0[0"});
    sent();
    tap(impressions_button);
    EXPECT_TRUE(shown(impression_panel));
    EXPECT_EQ(label(silver_chest_label), "3");
    receive({"get_yinxiang|10|20|30|40"});
    EXPECT_EQ(label(impression_0_label), "+10");
    EXPECT_EQ(label(impression_3_label), "+40");
    // The server writes the sign on bonuses 2 to 4: each label still shows one.
    receive({"get_yinxiang|5%|+0%|+3%|-1%"});
    // The first pair fixes the element type for the braced ones after it. Inside this loop the
    // name shown is the expected text and hides the fixture's function.
    for (const auto& [control, shown] : {std::pair{&impression_0_label, "+5%"}, {&impression_1_label, "+0%"},
                                         {&impression_2_label, "+3%"}, {&impression_3_label, "-1%"}})
        EXPECT_EQ(label(*control), shown);
    tap(single_draw_button);
    tap(ten_draws_button);
    // The first line comes from opening the panel, the other two from the draw buttons.
    EXPECT_THAT(sent(), ElementsAre(line("get_yinxiang"), line("dankai_yinxiang"), line("shilian_yinxiang")));

    for (int k = 0; k < 15; ++k) game.globe.rizhi.push_back("line " + std::to_string(k));
    receive({"dankai_yinxiang|获得印象"});
    EXPECT_FALSE(shown(impression_panel));
    ASSERT_EQ(game.globe.rizhi.size(), 15u);
    EXPECT_EQ(game.globe.rizhi.front(), "line 1");
    EXPECT_EQ(game.globe.rizhi.back(), "<color=#FF0909>获得印象</color>");
    // The buttons run newest first: button 0 shows the back of the log and button 14 its front.
    EXPECT_EQ(label(*game.globe.list_button_rizhi[0]), "<color=#FF0909>获得印象</color>");
    EXPECT_EQ(label(*game.globe.list_button_rizhi[14]), "line 1");
}

TEST_F(RelicsTest, AnArtifactsRecipePaintsItsIngredientsAndNamesTheMaterial) {
    // Amounts go to the slots in order; slot 38, which the list does not reach, reads X0.
    receive({"get_shenqi|" + std::string("3]0]1")});
    EXPECT_TRUE(shown(artifact_panel));
    EXPECT_EQ(label(*game.list_button_shenqi[0], 1), "X3");
    EXPECT_EQ(label(*game.list_button_shenqi[2], 1), "X1");
    EXPECT_EQ(label(*game.list_button_shenqi[38], 1), "X0");

    // The channels are bytes divided by 255: 60 for the grey, 120, 50, 50 for the red-brown and
    // 90, 157, 50 for the green.
    const engine::Color grey = engine::Color::grey(0.235294f);
    const engine::Color red_brown{0.470588f, 0.196078f, 0.196078f, 1};
    const engine::Color green{0.352941f, 0.615686f, 0.196078f, 1};
    tap(*game.list_button_shenqi[7]);
    EXPECT_THAT(sent(), ElementsAre(line("get_shenqi_xq|7")));
    // With no ingredients the three recipe lines are blank, the tapped artifact turns red-brown
    // and the others stay grey.
    receive({"get_shenqi_xq||"});
    EXPECT_EQ(label(artifact_bonus_label), model::tables::shenqi_shuxing_sz[7]);
    for (std::size_t k = 1; k <= 3; ++k) EXPECT_EQ(label(artifact_recipe, k), "");
    EXPECT_EQ(artifact_colour(7), red_brown);
    EXPECT_EQ(artifact_colour(6), grey);

    tap(*game.list_button_shenqi[11]);
    // Each ingredient is an artifact index and an amount. The third line, the material, is not in
    // the reply.
    receive({"get_shenqi_xq|3[2|11[1"});
    EXPECT_EQ(label(artifact_recipe, 1), std::string(model::tables::shenqi_name_sz[3]) + "X2");
    EXPECT_EQ(label(artifact_recipe, 2), std::string(model::tables::shenqi_name_sz[11]) + "X1");
    EXPECT_EQ(label(artifact_recipe, 3), "海魂沙X100");
    EXPECT_EQ(artifact_colour(3), green);
    // Green must win over the red-brown of the tapped artifact, so the ingredient colour has to be
    // applied last.
    EXPECT_EQ(artifact_colour(11), green);  // the artifact itself, as its own ingredient
    // Tapped earlier and red-brown then; a new recipe has to clear the old marks.
    EXPECT_EQ(artifact_colour(7), grey);

    receive({"get_shenqi_xq|99[2|x[1"});  // ingredients outside the table keep their lines
    EXPECT_FALSE(overlay().has_value());
    EXPECT_EQ(label(artifact_recipe, 1), std::string(model::tables::shenqi_name_sz[3]) + "X2");
}

TEST_F(RelicsTest, AnArtifactsBattlesAndCombiningAreAboutTheOneTapped) {
    tap(*game.list_button_shenqi[5]);
    tap(artifact_battle_button);
    EXPECT_TRUE(shown(artifact_battle_panel));
    // Carries just the number of battles left; the dungeon's name comes from the artifact tapped,
    // 5.
    receive({"get_huoqu|3"});
    EXPECT_EQ(label(battles_left_label), "剩余战斗次数:3");
    EXPECT_EQ(label(drop_dungeon_label), std::string(model::tables::shenqi_name_sz[5]) + "掉落副本");
    // A button's position in battle_buttons is the second number it sends, 0 to 2.
    for (const ControlId* button : battle_buttons) tap(*button);
    tap(combine_button);
    EXPECT_THAT(sent(), ElementsAre(line("get_shenqi_xq|5"), line("get_huoqu"), line("shenqi_bat|5|0"),
                                    line("shenqi_bat|5|1"), line("shenqi_bat|5|2"), line("shenqi_hc|5")));
    // Opens the artifact panel, so that the battle reply has both panels to close.
    receive({"get_shenqi|0"});
    receive({"shenqi_bat"});
    EXPECT_FALSE(shown(artifact_battle_panel));
    EXPECT_FALSE(shown(artifact_panel));
}

TEST_F(RelicsTest, ElementPointsShowOnTheTabAndSayWhatTheyGive) {
    // The hero's five points come first, then the pet's five. The captions multiply them by a rate
    // for each element: 4 metal give 12% and 5 earth give 25%.
    receive({"wuxing|4]1]2]3]5|9]8]7]6]2"});
    EXPECT_EQ(label(metal_button), std::string(model::wx_str[0]) + "(4)");
    EXPECT_EQ(label(earth_button), std::string(model::wx_str[4]) + "(5)");
    const int clicks = sound.clicks;
    tap(metal_button);
    EXPECT_EQ(label(element_caption), "当前金属性增加攻击:12%");
    tap(earth_button);
    EXPECT_EQ(label(element_caption), "当前土属性增加防御:25%");
    EXPECT_EQ(sound.clicks, clicks);  // silent

    // Tab 1 switches to the pet's points and clears the caption until an element is tapped again.
    // Its 7 water give 21%.
    heroes.equipment.show_tab(1);
    EXPECT_EQ(label(metal_button), std::string(model::wx_str[0]) + "(9)");
    EXPECT_EQ(label(element_caption), "");
    tap(water_button);
    EXPECT_EQ(label(element_caption), "当前水属性增加速度:21%");

    receive({"wuxing|1]1]1]1]1|2]2"});  // short of the pet's points: nothing changes
    EXPECT_TRUE(overlay().has_value());
    // The first list was complete, yet the 4 stays: both lists must be read before either is
    // stored.
    EXPECT_EQ(game.wuxing_sz[0], 4);
}

// A second listener on a button would send its request twice, so the count is checked as well as
// the sound. The element tabs are left out because they are meant to be silent.
TEST_F(RelicsTest, EveryRelicControlHasOneActionAndClicksOnce) {
    std::vector<engine::Node*> nodes;
    for (const ControlId* control :
         {&swords_button, &sword_close_button, &treasures_button, &treasure_panel, &treasure_detail_panel,
          &impressions_button, &impression_panel, &single_draw_button, &ten_draws_button, &artifact_battle_button,
          &artifact_battle_panel, &easy_battle_button, &normal_battle_button, &hard_battle_button, &combine_button})
        nodes.push_back(&at(*control));
    // A sword row is tapped through a button inside it, so that inner node is the one collected.
    for (const ControlId* row : sword_rows) nodes.push_back(at(*row).button_node_in(0));
    nodes.push_back(game.list_button_fabao[0]);
    nodes.push_back(game.list_button_shenqi[0]);
    for (engine::Node* node : nodes) {
        ASSERT_TRUE(node->button) << node->name;
        EXPECT_EQ(node->button->listener_count(), 1u) << node->name;
        // Taken afresh for each node, so one wrong count does not spoil the checks after it.
        const int clicks = sound.clicks;
        node->button->click();
        EXPECT_EQ(sound.clicks, clicks + 1) << node->name;
    }
}

}  // namespace
}  // namespace pq::heroes
