// The battle modes and their panels: what each control sends, what each answer shows or
// closes, the settings that must not be empty, and answers too short to use.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/ids.hpp"
#include "battle/ids.hpp"
#include "battle_fixture.hpp"
#include "ui/visibility.hpp"

namespace pq::battle {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using app::test_support::line;

// Adds one shortcut to the shared battle fixture: a way to show a panel without the tap or the
// answer that would normally open it.
class ModesTest : public test_support::BattleTest {
protected:
    // Sets visibility directly, so opening a panel this way adds neither a click nor a request to
    // what a test counts afterwards.
    void open(const ControlId& panel) { ui::Xianshi_dis(at(panel), 1); }
};

// Taps the controls one after another in a single client, so each check has to look at what that
// one tap added. No answer arrives during the whole test.
TEST_F(ModesTest, EachControlPlaysTheClickAndSendsItsRequest) {
    const struct {
        const ControlId* control;
        std::string sent;
    } cases[] = {
        {&fight_lord_button, line("lingzhu_bat")},
        {&fight_expedition_button, line("yuanzheng_bat")},
        {&fight_realm_button, line("mijing_bat")},
        {&sky_battle_button, line("tiankong_bat")},
        {&boost_battle_button, line("zengfu_bat")},
        {&tower_battle_button, line("baoxiang_bat")},
        {&world_boss_button, line("shijie_battle|")},
        {&lord_button, line("get_lingzhu")},
        {&expedition_button, line("get_yuanzheng")},
        {&reset_expedition_button, line("yuanzheng_cz")},
        {&effect_choice_0_button, line("yuanzheng_xz|0")},
        {&effect_choice_1_button, line("yuanzheng_xz|1")},
        {&effect_choice_2_button, line("yuanzheng_xz|2")},
        {&secret_realm_button, line("get_mijing")},
        {&rebirth_button, line("get_zs")},
        {&rebirth_confirm_button, line("zhuansheng")},
        {&rebirth_battle_button, line("get_zhuansheng_bat")},
        {&travel_0_button, line("ditu_change|0")},
        {&travel_4_button, line("ditu_change|4")},
        {&travel_5_button, line("ditu_change|5")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control->name);
        ASSERT_EQ(at(*c.control).button->listener_count(), 1u) << "one action";
        // The click counter runs on through the loop, so only its growth by one can be compared.
        const int clicks = sound.clicks;
        tap(*c.control);
        EXPECT_EQ(sound.clicks, clicks + 1);
        // sent() hands over the requests made since it was last called. That is why exactly one
        // line is expected here and not the lines of earlier rows too.
        EXPECT_THAT(sent(), ElementsAre(c.sent));
    }
    // With no answer received, these panels can only have been opened by the taps themselves;
    // their content is filled in later by the get_ answers.
    EXPECT_TRUE(shown(lord_panel));
    EXPECT_TRUE(shown(expedition_panel));
    EXPECT_TRUE(shown(secret_realm_panel));
}

TEST_F(ModesTest, PanelsCloseWhenTappedBesideTheirContent) {
    for (const ControlId* panel : {&lord_panel, &expedition_panel, &effect_choice_panel, &secret_realm_panel,
                                   &rebirth_panel, &rebirth_battle_panel, &room_dialog, &battle_log_panel,
                                   &away_panel}) {
        SCOPED_TRACE(panel->name);
        open(*panel);
        const int clicks = sound.clicks;
        tap(*panel);
        EXPECT_FALSE(shown(*panel));
        EXPECT_EQ(sound.clicks, clicks + 1);
    }
    // Closing is a local matter: after all these taps not one request has gone out.
    EXPECT_THAT(sent(), IsEmpty());
}

TEST_F(ModesTest, AModeBattleClosesThePanelsThatLedToIt) {
    const struct {
        std::string reply;
        std::vector<const ControlId*> closed;
    } cases[] = {
        {"lingzhu_bat", {&lord_panel, &challenge_panel}},
        {"yuanzheng_bat", {&expedition_panel, &challenge_panel}},
        {"mijing_bat", {&secret_realm_panel, &challenge_panel}},
        {"tiankong_bat", {&challenge_panel}},
        {"zengfu_bat", {&challenge_panel}},
        {"baoxiang_bat", {&challenge_panel}},
        {"shijie_battle", {&challenge_panel}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        // The panels are opened again for each row, because the row before may have closed some of
        // them.
        for (const ControlId* panel : {&lord_panel, &expedition_panel, &secret_realm_panel}) open(*panel);
        tap(app::dungeon_menu_button);  // the challenge panel, from the menu bar
        ASSERT_TRUE(shown(challenge_panel));
        // Opening the challenge panel asks for its texts. Reading that request here also empties
        // the list before the next round.
        EXPECT_THAT(sent(), ElementsAre(line("get_fuben")));
        receive({c.reply});
        for (const ControlId* panel : c.closed) EXPECT_FALSE(shown(*panel)) << panel->name;
        EXPECT_EQ(game.menu.caidan_xz, -1) << "the menu bar is at rest, so its entry opens the panel again";
    }
    // The other direction: a sky battle answer closes the challenge panel but leaves the lord
    // panel alone, since that did not lead to it.
    open(lord_panel);
    receive({"tiankong_bat"});
    EXPECT_TRUE(shown(lord_panel)) << "a mode closes only its own panels";
}

TEST_F(ModesTest, TheLordExpeditionAndRealmPanelsShowWhatTheServerSays) {
    // The number comes first in the answer and the name second, while the label shows them the
    // other way round.
    receive({"get_lingzhu|12|火焰领主"});
    EXPECT_EQ(label(lord_label), "当前领主:火焰领主\r\n关卡:12");

    receive({"get_yuanzheng|7|击败守卫可选择一个特效"});
    EXPECT_EQ(label(expedition_floor_label), "燃烧的远征 第7层");
    EXPECT_EQ(label(expedition_text_label), "击败守卫可选择一个特效");

    // Both answers fill the three choice buttons by position. The first opens the panel silently,
    // the second replaces the texts and adds the notice of a successful refresh.
    receive({"yz_texiao|攻击+5%|速度+5%|吸血+3%"});
    EXPECT_TRUE(shown(effect_choice_panel));
    EXPECT_EQ(label(effect_choice_1_button), "速度+5%");
    EXPECT_THAT(notices(), IsEmpty());
    receive({"yz_texiao2|防御+5%|暴击+2%|法伤+5%"});
    EXPECT_EQ(label(effect_choice_0_button), "防御+5%");
    EXPECT_THAT(notices(), ElementsAre("刷新成功"));
    // The bare answer, without any fields, is enough to close the choice.
    receive({"yuanzheng_xz"});
    EXPECT_FALSE(shown(effect_choice_panel));

    open(expedition_panel);
    receive({"yuanzheng_cz"});
    EXPECT_FALSE(shown(expedition_panel));
    EXPECT_EQ(notices().back(), "重置成功");

    // The bonus is half a percent per floor, and a whole result is written without decimals: floor
    // 4 gives +2%, floor 3 gives +1.5%. Floor 3 comes last because the defence and speed checks
    // below read the labels it leaves.
    for (const auto& [floor, first] : {std::pair{"1", "血量:+0.5%"}, std::pair{"4", "血量:+2%"}, std::pair{"3", "血量:+1.5%"}}) {
        receive({std::string("get_mijing|") + floor});
        EXPECT_EQ(label(realm_floor_label), std::string("秘境第") + floor + "层");
        EXPECT_EQ(label(realm_health_label), first);
    }
    EXPECT_EQ(label(realm_defence_label), "防御:+1.5%");
    EXPECT_EQ(label(realm_speed_label), "速度:+1.5%");
}

// Effects are separated by [ and go into a fixed set of 15 rows, each captioned with its number
// from 1, two spaces and the text.
TEST_F(ModesTest, TheEffectListShowsOneRowPerEffectAndHidesTheRest) {
    engine::Node& list = at(expedition_effects);
    const auto row_shown = [&](std::size_t k) { return shown(*list.image_node_in(k)); };
    receive({"get_texiao|攻击+5%[速度+5%[吸血+3%"});
    EXPECT_EQ(label(list, 0), "1  攻击+5%");
    EXPECT_EQ(label(list, 2), "3  吸血+3%");
    for (std::size_t k = 0; k < 15; ++k) EXPECT_EQ(row_shown(k), k < 3) << k;

    // An empty field still splits into one empty piece, so the first row stays visible with only
    // its number, and the rows used before are hidden.
    receive({"get_texiao|"});
    EXPECT_EQ(label(list, 0), "1  ");
    for (std::size_t k = 0; k < 15; ++k) EXPECT_EQ(row_shown(k), k == 0) << k;

    // Builds twenty effects, one here and nineteen in the loop. The five beyond the last row must
    // be ignored rather than written past the end.
    std::string twenty = "get_texiao|e";
    for (int k = 1; k < 20; ++k) twenty += "[e";
    receive({twenty});
    for (std::size_t k = 0; k < 15; ++k) EXPECT_TRUE(row_shown(k)) << k;
}

TEST_F(ModesTest, RebirthAndItsBattleSettings) {
    receive({"get_zs|35"});
    EXPECT_EQ(label(rebirth_bonus_label), "转生:+35");
    EXPECT_TRUE(shown(rebirth_panel));
    receive({"zhuansheng|0/9000"});
    EXPECT_FALSE(shown(rebirth_panel));
    EXPECT_EQ(label(attribute_sheet, 13), "经验:0/9000");
    EXPECT_EQ(notices().back(), "转生成功!");

    // The five settings are split at ] and fill the text fields 22 to 26 in order; the first and
    // the last are checked.
    receive({"get_zhuansheng_bat|1]2]3]4]5"});
    EXPECT_TRUE(shown(rebirth_battle_panel));
    EXPECT_EQ(game.field_text(22), "1");
    EXPECT_EQ(game.field_text(26), "5");

    game.field_text(24).clear();
    tap(save_rebirth_battle_button);
    EXPECT_THAT(sent(), IsEmpty());
    EXPECT_EQ(notices().back(), "设置不能为空哦!");
    // The | separates the fields of a request, so a setting containing it would reach the server
    // as two. It is refused with its own notice, and nothing is sent.
    game.field_text(24) = "3|9";
    tap(save_rebirth_battle_button);
    EXPECT_THAT(sent(), IsEmpty());
    EXPECT_EQ(notices().back(), "不能包含特殊符号");
    game.field_text(24) = "30";
    tap(save_rebirth_battle_button);
    // The request lists fields 22 to 26 in order, so the edited field 24 appears as the third
    // value.
    EXPECT_THAT(sent(), ElementsAre(line("zz_faosng|1|2|30|4|5")));

    receive({"zz_faosng"});
    EXPECT_FALSE(shown(rebirth_battle_panel));
    EXPECT_EQ(notices().back(), "设置成功");
}

TEST_F(ModesTest, AnswersTooShortOrOutOfRangeChangeNothing) {
    const std::vector<const ControlId*> watched{&lord_label, &expedition_floor_label, &realm_floor_label,
                                                &rebirth_bonus_label, &hunting_area_label, &boss_countdown_label,
                                                &room_title_label};
    std::vector<std::string> before;
    // The starting texts are recorded rather than written out here, so the test holds whatever the
    // labels say at first.
    for (const ControlId* label_id : watched) before.push_back(label(*label_id));
    // Each answer lacks a field or names an area outside 0 to 29: four rebirth settings where five
    // are needed, two effects where three are, areas 30 and -1. They arrive together, so one
    // refused answer must not disturb the next.
    receive({"get_lingzhu|1", "get_yuanzheng|1", "yz_texiao|a|b", "yz_texiao2", "get_texiao", "get_zs", "zhuansheng",
             "get_zhuansheng_bat|1]2]3]4", "get_zhuansheng_bat", "get_mijing", "ditu_change", "ditu_change|30",
             "ditu_change|-1", "get_fuben|1|2|3|4", "get_roomxq|x"});
    for (std::size_t k = 0; k < watched.size(); ++k) EXPECT_EQ(label(*watched[k]), before[k]) << watched[k]->name;
    EXPECT_FALSE(shown(effect_choice_panel));
    EXPECT_FALSE(shown(rebirth_panel));
    EXPECT_FALSE(shown(rebirth_battle_panel));
    EXPECT_FALSE(shown(room_dialog));
    EXPECT_THAT(notices(), IsEmpty());
    // The overlay appears when a handler fails on a value it cannot read. An answer that is merely
    // too short is turned away before that.
    EXPECT_FALSE(overlay());
}

}  // namespace
}  // namespace pq::battle
