// The confirmation dialog: each case's opener, title, message and the request it sends.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/feature_fixture.hpp"
#include "heroes/ids.hpp"

namespace pq::heroes {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using app::test_support::line;

class ConfirmationTest : public app::test_support::FeatureTest {
protected:
    // Gives every test two heroes, with 12 as the last field of the second, and two pieces: 501 of
    // pz 4, which can be dismantled, and 502 of pz 2, which cannot. The closing "|" is needed,
    // since the listing's last part is not read.
    ConfirmationTest() {
        receive({"get_juese|0[0[11|1[2[12", "getwuqi|501[57[0[0[4[0[1[0|502[30[0[0[2[1[1[0|"});
        game.xianjian_sz = {3, 0, 23};
    }

    /// Selects the piece at list index i, as its detail request does.
    void select_piece(int i) {
        // Selects the piece, then empties the record of sent requests, so that the detail request
        // does not show up in a later comparison.
        heroes.equipment.ask_detail(i);
        sent();
    }
};

TEST_F(ConfirmationTest, EachCaseAsksItsQuestionAndSendsItsRequest) {
    // The amount flag says whether the dialog shows its input field. Where it does, the typed
    // amount becomes the request's last part.
    const struct {
        engine::Control opener;
        const char* title;
        const char* message;
        bool amount;
        std::string request;
    } cases[] = {
        {add_strength_button, "增加角色力量", "消增加一点力量可以获得4点攻击和1点暴击2点暴伤.", true,
         line("shiyong_guoshi|0|3")},
        {add_agility_button, "增加角色身法", "消增加一点身法可以增加100血量和2点防御.", true, line("shiyong_guoshi|1|3")},
        {add_intelligence_button, "增加角色智力", "增加一点智慧可以增加8点法伤.", true, line("shiyong_guoshi|2|3")},
        {reset_points_button, "重置角色加点", "重置角色的力量,身法,智力为0,可以重新加点.", false, line("chongzhgi|0")},
        {sell_all_button, "一键出售", "出售除穿戴和锁定以外的所有装备,慎用", false, line("yijian")},
        {dismantle_button, "分解装备", "只有红色装备可以分解,当前分解能获得6个碎片", false, line("wuqi_fenjie|501")},
        {sword_star_up_button, "升星", "需要对应碎片:1200个", false, line("shengxing|3")},
        {sword_level_up_button, "升级", "需要金币:1000", false, line("xj_shengji|3")},
        {profession_0_button, "选择职业", "选择风职业", false, line("genggai_zhiye|0")},
        {profession_1_button, "选择职业", "选择火职业", false, line("genggai_zhiye|1")},
        {profession_2_button, "选择职业", "选择雷职业", false, line("genggai_zhiye|2")},
        {profession_3_button, "选择职业", "选择电职业", false, line("genggai_zhiye|3")},
        {convert_button, "转换角色",
         "有70%概率成功转换成其他角色,也有30%概率失败,失败会掉一颗星,假如当前角色为1星则该角色消失.", false,
         line("zhuanhuang_send|12")},
    };
    // The selections come before the loop because dismantling and converting take their target
    // from them: hero 1 gives zhuanhuang_send|12 and piece 0 gives wuqi_fenjie|501.
    heroes.roster.juese_int = 1;
    select_piece(0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        const int clicks = sound.clicks;
        tap(c.opener);
        EXPECT_TRUE(shown(confirm_dialog));
        EXPECT_EQ(label(confirm_title), c.title);
        EXPECT_EQ(label(confirm_message), c.message);
        EXPECT_EQ(shown(amount_field), c.amount);
        // Typed in every case, even with the field hidden. A question without an amount, such as
        // the one sending yijian, must not pick it up.
        game.input(amount_field).text = "3";
        tap(confirm_button);
        EXPECT_FALSE(shown(confirm_dialog));
        EXPECT_THAT(sent(), ElementsAre(c.request));
        // One click for the opener and one for the confirm button.
        EXPECT_EQ(sound.clicks, clicks + 2);
    }
}

TEST_F(ConfirmationTest, ThePetsSheetTurnsTheQuestionsAndThePointsToThePet) {
    // Receiving the pet's sheet is enough to turn the dialog to the pet. Points then go out as
    // chongwu_add instead of shiyong_guoshi, and the reset carries 1 instead of 0.
    receive({"get_chongwu|小白|30|9800|600|250|420|8.0%|120.0%|10|12|9|180|剩余点数:2|800/4000|0|1|0|0"});
    tap(add_agility_button);
    EXPECT_EQ(label(confirm_title), "增加宠物身法");
    game.input(amount_field).text = "12";
    tap(confirm_button);
    tap(reset_points_button);
    EXPECT_EQ(label(confirm_title), "重置宠物加点");
    EXPECT_EQ(label(confirm_message), "重置宠物的力量,身法,智力为0,可以重新加点.");
    tap(confirm_button);
    EXPECT_THAT(sent(), ElementsAre(line("chongwu_add|1|12"), line("chongzhgi|1")));
}

TEST_F(ConfirmationTest, AnEmptyOrUnsafeAmountSendsNothingAndTheDialogCloses) {
    const struct {
        const char* typed;
        const char* notice;
    } cases[] = {{"", "加点数量不能为空."}, {"1|2", "不能包含特殊符号"}, {"5;", "不能包含特殊符号"}};
    // A refused amount closes the dialog just as an accepted one does, so the player has to open
    // it again. The check after the loop covers all three cases.
    for (const auto& c : cases) {
        tap(add_strength_button);
        game.input(amount_field).text = c.typed;
        tap(confirm_button);
        EXPECT_FALSE(shown(confirm_dialog)) << c.typed;
        EXPECT_EQ(notices().back(), c.notice) << c.typed;
    }
    EXPECT_THAT(sent(), IsEmpty());
    // An amount is sent as typed.
    tap(add_strength_button);
    // The amount travels as text and is not turned into a number, so its leading zeros survive.
    game.input(amount_field).text = "007";
    tap(confirm_button);
    EXPECT_THAT(sent(), ElementsAre(line("shiyong_guoshi|0|007")));
}

TEST_F(ConfirmationTest, CancellingAndSelectionsOutsideTheirListsSendNothing) {
    tap(sell_all_button);
    // A tap on the dialog itself cancels it, and the pending sale is not sent.
    tap(confirm_dialog);
    EXPECT_FALSE(shown(confirm_dialog));

    select_piece(1);  // a blue piece cannot be dismantled
    tap(dismantle_button);
    EXPECT_EQ(label(confirm_message), "只有红色装备可以分解,此装备不行.");

    // Set directly to one index past the two pieces and one below the roster. The dialog must
    // still open and close for both, but neither confirmation may send a request or read outside
    // its list.
    heroes.equipment.int_wuqi = 7;
    heroes.roster.juese_int = -1;
    tap(dismantle_button);
    EXPECT_EQ(label(confirm_title), "分解装备");
    EXPECT_EQ(label(confirm_message), "只有红色装备可以分解,此装备不行.") << "the message needs a piece";
    tap(confirm_button);
    tap(convert_button);
    tap(confirm_button);
    EXPECT_THAT(sent(), IsEmpty());
}

TEST_F(ConfirmationTest, TheSwordCostsFollowTheSwordsCounters) {
    // The third number sets the star cost and the second the level cost. The figures fit 300 *
    // (third % 20 + 1) and 1000 * (second % 40 + 1): 19 gives 6000 and 40 starts again at 300,
    // while 39 gives 40000 and 41 gives 2000. The largest int leaves 7 in both, so 2400 and 8000,
    // which means the remainder has to be taken before the one is added.
    const struct {
        std::array<int, 3> sword;
        const char* stars;
        const char* level;
    } cases[] = {
        {{0, 0, 0}, "需要对应碎片:300个", "需要金币:1000"},
        {{0, 39, 19}, "需要对应碎片:6000个", "需要金币:40000"},
        {{0, 41, 40}, "需要对应碎片:300个", "需要金币:2000"},
        {{0, 2147483647, 2147483647}, "需要对应碎片:2400个", "需要金币:8000"},
    };
    for (const auto& c : cases) {
        game.xianjian_sz = c.sword;
        // 6 and 7 are the star-up and level-up cases, counted from 0 in the order of the table in
        // the first test.
        heroes.confirmation.xinxi_peizhi(6);
        EXPECT_EQ(label(confirm_message), c.stars);
        heroes.confirmation.xinxi_peizhi(7);
        EXPECT_EQ(label(confirm_message), c.level);
    }
}

TEST_F(ConfirmationTest, ACaseOutsideTheTableKeepsTheTextsButStillOpens) {
    tap(sell_all_button);
    tap(confirm_dialog);
    // The cases run from 0 to 12, so these are the nearest numbers outside on either side.
    for (int sz : {13, -1}) {
        heroes.confirmation.xinxi_peizhi(sz);
        EXPECT_EQ(label(confirm_title), "一键出售");
        EXPECT_TRUE(shown(confirm_dialog));
        // The dialog still shows the sale's title here, yet confirming must not sell: the request
        // follows the current case, not the text left on screen.
        tap(confirm_button);
    }
    EXPECT_THAT(sent(), IsEmpty());
}

TEST_F(ConfirmationTest, AResetsAnswerClosesTheDialogWithItsNotice) {
    tap(reset_points_button);
    // The dialog was never confirmed, so it is the reply itself that closes it.
    receive({"chongzhi"});
    EXPECT_FALSE(shown(confirm_dialog));
    EXPECT_EQ(notices().back(), "重置成功");
}

}  // namespace
}  // namespace pq::heroes
