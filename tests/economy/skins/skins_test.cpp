// The skin screen: the twenty slots, one skin's detail and its buttons, devouring and
// discarding; each reply's labels and what each control sends.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/feature_fixture.hpp"
#include "economy/screen_checks.hpp"
#include "economy/skins/ids.hpp"

namespace pq::economy::skins {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using app::test_support::line;

// Exercises the skin window from the listing down to one selected skin and the panels that act on
// it. get_pifu fills the slots, a slot tap sets slots.int_pifu and asks for the attributes, and
// the buttons then send that skin's id. Replies to wearing, renaming, devouring and discarding
// name no skin, so the handlers rely on the current selection and on what the client already
// holds. open_skin sets up this state and drains sent(), which leaves only later requests to
// compare.
class SkinsTest : public test_support::ScreenTest {
protected:
    SkinSlots& slots = economy.skins.slots;
    engine::Node& slot(std::size_t k) { return *game.list_button_pifu.at(k); }

    /// Three skins listed and the second one's detail open.
    void open_skin() {
        // Each entry is id, name and worn state, where 1 means the character wears the skin, 2 the
        // pet and 0 nobody.
        receive({"get_pifu|11[青衫[1|12[赤焰[0|13[墨羽[2"});
        tap(slot(1));
        // The five values are speed, health, attack, magic damage and defence, in that order.
        receive({"pifu_dianji|12|340|56|40|18"});
        sent();
    }
};

TEST_F(SkinsTest, TheListingFillsTheSlotsWithWhoWearsEachAndOpensTheWindow) {
    // The fourth skin has state 3, which stands for no known wearer and so gets a blank mark like
    // state 0. The fifth row checked below lies past the list and must be blank too.
    receive({"get_pifu|11[青衫[1|12[赤焰[0|13[墨羽[2|14[旧衣[3"});
    EXPECT_TRUE(shown(skins_window));
    const char* names[] = {"青衫", "赤焰", "墨羽", "旧衣", ""};
    const char* wearers[] = {"角色已穿", "", "宠物已穿", "", ""};
    for (std::size_t k = 0; k < 5; ++k) {
        EXPECT_EQ(label(slot(k), 0), names[k]) << k;
        EXPECT_EQ(label(slot(k), 1), wearers[k]) << k;
    }

    std::string listing = "get_pifu";
    for (int k = 0; k < 25; ++k) listing += "|" + std::to_string(k) + "[皮" + std::to_string(k) + "[0";
    receive({listing});
    // The list keeps all 25 skins although there are twenty slots; slot 19 shows the last one that
    // fits.
    EXPECT_EQ(slots.list_pifu.size(), 25u);
    EXPECT_EQ(label(slot(19), 0), "皮19");
}

TEST_F(SkinsTest, MakingASkinAddsItUnworn) {
    receive({"get_pifu|11[青衫[1"});
    tap(make_skin_button);
    EXPECT_THAT(sent(), ElementsAre(line("pifu_zhizuo|")));
    // The reply gives only id and name, so the worn state has to start at 0.
    receive({"pifu_add|15|新皮肤"});
    ASSERT_EQ(slots.list_pifu.size(), 2u);
    EXPECT_EQ(slots.list_pifu[1].shiyong, 0);
    EXPECT_EQ(label(slot(1), 0), "新皮肤");
    EXPECT_EQ(label(slot(1), 1), "");
}

TEST_F(SkinsTest, ASlotShowsItsSkinsFiveAttributesAndAnEmptyOneSendsNothing) {
    open_skin();
    EXPECT_TRUE(shown(skin_detail_panel));
    EXPECT_EQ(label(skin_speed_label), "速度:12");
    EXPECT_EQ(label(skin_hp_label), "血量:340");
    EXPECT_EQ(label(skin_attack_label), "攻击:56");
    EXPECT_EQ(label(skin_magic_label), "法伤:40");
    EXPECT_EQ(label(skin_defence_label), "防御:18");
    EXPECT_EQ(label(skin_name_label), "赤焰");

    // The request names the skin by id 12, not by its slot index 1, and the answer overwrites the
    // same five labels.
    tap(reroll_skin_button);
    EXPECT_THAT(sent(), ElementsAre(line("pifu_shuaxin|12")));
    receive({"pifu_shuaxin|20|300|61|33|25"});
    EXPECT_EQ(label(skin_speed_label), "速度:20");
    EXPECT_EQ(label(skin_defence_label), "防御:25");
    EXPECT_EQ(notices().back(), "刷新成功");

    // Slot 7 is past the three skins, yet the selection still moves there. If it stayed on slot 1,
    // the buttons below would act on skin 12.
    tap(slot(7));
    EXPECT_EQ(slots.int_pifu, 7);
    for (const engine::ControlId* button : {&reroll_skin_button, &wear_skin_button, &take_off_skin_button,
                                            &devour_skin_button, &rename_skin_button, &discard_kind_buttons[2]})
        tap(*button);
    EXPECT_THAT(sent(), IsEmpty()) << "no skin is selected once an empty slot was tapped";
}

TEST_F(SkinsTest, WearingAndTakingOffSendTheStateAndCloseTheDetail) {
    open_skin();
    // The last field is the state asked for: 1 to wear, 0 to take off.
    tap(wear_skin_button);
    tap(take_off_skin_button);
    EXPECT_THAT(sent(), ElementsAre(line("pifu_chuanxie|12|1"), line("pifu_chuanxie|12|0")));
    receive({"pifu_chuanxie"});
    EXPECT_FALSE(shown(skin_detail_panel));
    EXPECT_EQ(label(slot(1), 1), "") << "the marks change with the next listing";
}

TEST_F(SkinsTest, RenamingChecksTheNameAndTakesItOnTheServersWord) {
    open_skin();
    // A null sent means that no request may go out, and a null notice means that the notice is not
    // checked. The refused characters | and ] are separators in the messages, so a name holding
    // one could not be told apart from two fields.
    const struct {
        const char* typed;
        const char* sent;
        const char* notice;
    } cases[] = {
        {"", nullptr, "皮肤名字不为空"},
        {"紫]电", nullptr, "不能包含特殊符号"},
        {"紫|电", nullptr, "不能包含特殊符号"},
        {"紫电", "pifu_cname|12|紫电", nullptr},
    };
    for (const auto& c : cases) {
        game.input(skin_name_field).text = c.typed;
        tap(rename_skin_button);
        if (c.sent) {
            EXPECT_THAT(sent(), ElementsAre(line(c.sent))) << c.typed;
        } else {
            EXPECT_THAT(sent(), IsEmpty()) << c.typed;
        }
        if (c.notice) {
            EXPECT_EQ(notices().back(), c.notice) << c.typed;
        }
    }
    EXPECT_EQ(slots.list_pifu[1].pname, "赤焰") << "nothing changes before the answer";
    // The answer carries no name; the handler applies the one the client sent, to the list, the
    // detail and the slot.
    receive({"pifu_cname"});
    EXPECT_EQ(slots.list_pifu[1].pname, "紫电");
    EXPECT_EQ(label(skin_name_label), "紫电");
    EXPECT_EQ(label(slot(1), 0), "紫电");
    EXPECT_EQ(notices().back(), "改名成功");
}

TEST_F(SkinsTest, DevouringListsTheCandidatesAndARowSendsBothSkins) {
    open_skin();
    tap(devour_skin_button);
    EXPECT_THAT(sent(), ElementsAre(line("pifu_tunshi|12")));
    receive({"pifu_tunshi|11[青衫|13[墨羽"});
    EXPECT_TRUE(shown(devour_panel));
    engine::Node& rows = at(devour_rows);
    ASSERT_EQ(rows.children().size(), 2u);
    EXPECT_EQ(label(rows.child(1)), "墨羽");
    // Row 1 is skin 13. The request puts the selected skin first and the one to be devoured
    // second.
    tap(*rows.child(1).button_node_in(0));
    EXPECT_THAT(sent(), ElementsAre(line("tunshi_send|12|13")));

    // A second listing must replace both the rows and the list kept beside them; otherwise old
    // candidates would remain tappable.
    receive({"pifu_tunshi|14[旧衣"});
    ASSERT_EQ(rows.children().size(), 1u) << "the rows of the earlier panel are gone";
    EXPECT_EQ(economy.skins.devour.list_image_pf_tunshi.size(), 1u);
    receive({"tunshi_send|30"});
    EXPECT_FALSE(shown(devour_panel));
    EXPECT_FALSE(shown(skin_detail_panel));
    EXPECT_EQ(notices().back(), "恭喜,成功吞噬,继承30%属性.");
}

TEST_F(SkinsTest, DiscardingListsTheEntriesOfAKindAndSendsTheEntrysPlace) {
    open_skin();
    tap(discard_kind_buttons[2]);
    EXPECT_THAT(sent(), ElementsAre(line("fangqi_get|12|2")));
    // Values are split by ], one row each, and the kind asked for, 2, decides the 攻击 wording.
    receive({"fangqi_get|10]25"});
    EXPECT_TRUE(shown(discard_panel));
    engine::Node& rows = at(discard_rows);
    ASSERT_EQ(rows.children().size(), 2u);
    EXPECT_EQ(label(rows.child(0)), "攻击:+10");
    EXPECT_EQ(label(rows.child(1)), "攻击:+25");
    // The request holds skin, kind and the row's place: 1 for the second row, not its value 25.
    tap(*rows.child(1).button_node_in(0));
    EXPECT_THAT(sent(), ElementsAre(line("fangqi_send|12|2|1")));

    tap(discard_panel);
    tap(discard_kind_buttons[4]);
    // The single empty field must give no rows, not one blank row, and the two earlier rows must
    // go.
    receive({"fangqi_get|"});
    EXPECT_TRUE(shown(discard_panel)) << "an empty list still opens the panel";
    EXPECT_TRUE(rows.children().empty());
    receive({"fangqi_send"});
    EXPECT_FALSE(shown(discard_panel));
    EXPECT_FALSE(shown(skin_detail_panel));
    EXPECT_EQ(notices().back(), "放弃成功.");
}

TEST_F(SkinsTest, EveryControlIsInTheSceneAndHasItsOneAction) {
    expect_declared(all_skin_controls);
    open_skin();
    for (const engine::ControlId* control : all_skin_controls)
        if (at(*control).button && control != &skins_menu_button && control != &skins_window &&
            control != &skin_slot_template)
            expect_one_action(*control);
    expect_one_action(slot(0), "skin slot");
    // These rows exist only after a reply has built them, so each panel is given one entry before
    // its row is clicked.
    receive({"pifu_tunshi|11[青衫", "fangqi_get|3"});
    expect_one_action(*at(devour_rows).child(0).button_node_in(0), "devour row");
    expect_one_action(*at(discard_rows).child(0).button_node_in(0), "discard row");
}

TEST_F(SkinsTest, RepliesTheHandlersCannotReadStopThemAndTheNextReplyRuns) {
    open_skin();
    // Ids and worn states must parse as integers, though negative ones pass. Attributes are shown
    // as text, so letters are accepted there, but fewer than five values stop the handler.
    expect_survives({
        {"get_pifu|11[青衫", true},
        {"get_pifu|x[青衫[0", true},
        {"get_pifu|11[青衫[99999999999", true},
        {"get_pifu|-1[青衫[-3", false},
        {"pifu_add|15", true},
        {"pifu_add|x|名", true},
        {"pifu_dianji|1|2|3|4", true},
        {"pifu_shuaxin|1", true},
        {"pifu_dianji|a|b|c|d|e|f", false},
        {"pifu_tunshi|11", true},
        {"pifu_tunshi|x[名", true},
        {"tunshi_send", true},
        {"fangqi_get", true},
        {"fangqi_get|]]", false},
        {"pifu_cname|extra", false},
        {"pifu_chuanxie|extra", false},
        {"fangqi_send|extra", false},
    });
}

}  // namespace
}  // namespace pq::economy::skins
