// The progress screens: each reply's labels as the player reads them, and what each
// control sends.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/feature_fixture.hpp"
#include "economy/screen_checks.hpp"
#include "economy/quests/ids.hpp"

namespace pq::economy::quests {
namespace {

using ::testing::ElementsAre;
using app::test_support::line;
using test_support::Malformed;
using test_support::painted_chosen;

// Checks the main quest, daily quest, experience pool, achievement and membership panels by
// tapping a control, comparing the request it sends, feeding a reply and reading the labels. Some
// panels open on the tap itself, while the daily quest waits for get_renwu2. Replies are split by
// | into fields taken by position, and an achievement entry is split again by [. Each sent()
// returns only what went out since the call before it, so the expected requests are those of the
// latest taps.
class QuestsTest : public test_support::ScreenTest {};

TEST_F(QuestsTest, TheMainQuestFillsItsPanelAndTheSummaryAndIsClaimed) {
    tap(main_quest_button);
    EXPECT_TRUE(shown(main_quest_panel));
    EXPECT_THAT(sent(), ElementsAre(line("get_renwu_zx")));

    // One reply feeds two places: the panel gets description, progress and reward on separate
    // lines, and the summary joins the first two as 击败10只怪物(3/10).
    receive({"get_renwu_zx|击败10只怪物|3/10|金币x500"});
    EXPECT_EQ(label(main_quest_description), "任务描述:击败10只怪物");
    EXPECT_EQ(label(main_quest_progress), "任务进度:3/10");
    EXPECT_EQ(label(main_quest_reward), "任务奖励:金币x500");
    EXPECT_EQ(label(main_quest_summary), "主线任务:击败10只怪物(3/10)");

    tap(claim_main_quest_button);
    EXPECT_THAT(sent(), ElementsAre(line("zhuxian_renwu")));
    receive({"zx_lingqu"});
    EXPECT_THAT(notices(), ElementsAre("领取成功"));
    // The panel is its own close button.
    tap(main_quest_panel);
    EXPECT_FALSE(shown(main_quest_panel));
}

TEST_F(QuestsTest, TheDailyQuestOpensOnlyWithItsSecondReplyAndItsButtonsSendTheirRequests) {
    tap(daily_quest_button);
    EXPECT_THAT(sent(), ElementsAre(line("get_renwu")));
    EXPECT_FALSE(shown(daily_quest_panel)) << "the panel waits for the server";

    // The fourth field is the tail of the title: 任务 followed by (日常).
    receive({"get_renwu2|累计在线30分钟|12/30|强化石x5|(日常)"});
    EXPECT_TRUE(shown(daily_quest_panel));
    EXPECT_EQ(label(daily_quest_description), "任务描述:累计在线30分钟");
    EXPECT_EQ(label(daily_quest_progress), "任务进度:12/30");
    EXPECT_EQ(label(daily_quest_reward), "任务奖励:强化石x5");
    EXPECT_EQ(label(daily_quest_title), "任务(日常)");

    tap(claim_daily_quest_button);
    tap(give_up_daily_quest_button);
    tap(refresh_daily_quest_button);
    EXPECT_THAT(sent(), ElementsAre(line("lingqu_renwu"), line("fangqi_renwu"), line("shuaxin_renwu")));

    // Closed first, because a panel still open from get_renwu2 would hide whether get_renwu opens
    // it.
    tap(daily_quest_panel);
    receive({"get_renwu|击杀50只怪物|0/50|金币x800|二"});
    EXPECT_FALSE(shown(daily_quest_panel)) << "the first reply only writes the labels";
    EXPECT_EQ(label(daily_quest_title), "任务二");
    EXPECT_EQ(label(daily_quest_progress), "任务进度:0/50");
}

TEST_F(QuestsTest, TheExperiencePoolShowsWhatAnExchangeGivesAndClosesOnTheExchange) {
    tap(exp_pool_button);
    EXPECT_TRUE(shown(exp_pool_panel));
    EXPECT_THAT(sent(), ElementsAre(line("get_jyc")));
    // The reply has two values, the experience per exchange and the exchanges left. The cost of 12
    // is not one of its fields.
    receive({"get_jyc|250000|3"});
    EXPECT_EQ(label(exp_per_exchange_label), "兑换一次可以获得经验:250000");
    EXPECT_EQ(label(exchanges_left_label), "剩余可兑换次数:3");
    EXPECT_EQ(label(exchange_cost_label), "兑换一次需要:12个异界粉尘");

    tap(exchange_button);
    EXPECT_THAT(sent(), ElementsAre(line("lingqu_jyc")));
    receive({"lingqu_jyc"});
    EXPECT_FALSE(shown(exp_pool_panel));
    // A repeated reply must be harmless: the panel stays hidden, and the notice is given a second
    // time.
    receive({"lingqu_jyc"});
    EXPECT_FALSE(shown(exp_pool_panel)) << "hiding a hidden panel is no fault";
    EXPECT_THAT(notices(), ElementsAre("领取成功", "领取成功"));
}

TEST_F(QuestsTest, AchievementTabsArePaintedBeforeTheAnswerAndEntriesGoToTheirSlots) {
    tap(achievements_button);
    EXPECT_TRUE(shown(achievements_panel));
    EXPECT_TRUE(painted_chosen(at(achievement_page_0_tab)));
    EXPECT_FALSE(painted_chosen(at(achievement_page_1_tab)));
    tap(achievement_page_1_tab);
    EXPECT_TRUE(painted_chosen(at(achievement_page_1_tab))) << "painted before any reply";
    EXPECT_FALSE(painted_chosen(at(achievement_page_0_tab)));
    tap(achievement_page_0_tab);
    // Opening the window already asks for page 0, and coming back to that page asks again instead
    // of reusing the first request.
    EXPECT_THAT(sent(), ElementsAre(line("get_chengjiu|0"), line("get_chengjiu|1"), line("get_chengjiu|0")));

    std::string page = "get_chengjiu";
    // Each entry is name, progress and description; for k = 3 it is 成就3[3/5[描述3, which slot 2
    // shows as 成就3(3/5) with 描述3 below.
    for (int k = 1; k <= 12; ++k) page += "|成就" + std::to_string(k) + "[" + std::to_string(k) + "/5[描述" + std::to_string(k);
    receive({page});
    for (std::size_t k = 0; k < achievement_entries.size(); ++k) {
        const std::string n = std::to_string(k + 1);
        EXPECT_EQ(label(achievement_entries[k], 0), "成就" + n + "(" + n + "/5)");
        EXPECT_EQ(label(achievement_entries[k], 1), "描述" + n);
    }

    // A short page, or an entry with too few fields, leaves those slots as they were.
    receive({"get_chengjiu|首胜[1/1[赢得第一场战斗|残缺[2|第三[0/3[还没做到"});
    EXPECT_EQ(label(achievement_entries[0], 0), "首胜(1/1)");
    EXPECT_EQ(label(achievement_entries[0], 1), "赢得第一场战斗");
    // The second entry has two fields instead of three. It is skipped without shifting the rest,
    // so the third entry still lands in slot 2 and slot 1 keeps the text of the page before.
    EXPECT_EQ(label(achievement_entries[1], 0), "成就2(2/5)");
    EXPECT_EQ(label(achievement_entries[2], 0), "第三(0/3)");
    EXPECT_EQ(label(achievement_entries[3], 0), "成就4(4/5)");
    EXPECT_FALSE(overlay());
}

TEST_F(QuestsTest, MembershipTimeIsShownAsAPlainNumber) {
    tap(membership_button);
    EXPECT_TRUE(shown(membership_panel));
    EXPECT_THAT(sent(), ElementsAre(line("get_huiyuan")));
    // The value is parsed as an integer and printed back, which drops leading zeros and a plus
    // sign; zero and negative values get no special wording.
    const struct {
        const char* sent;
        const char* shown;
    } cases[] = {{"007", "会员时间:7"}, {"+30", "会员时间:30"}, {"0", "会员时间:0"}, {"-1", "会员时间:-1"}};
    for (const auto& c : cases) {
        receive({std::string("get_huiyuan|") + c.sent});
        EXPECT_EQ(label(membership_time_label), c.shown) << c.sent;
    }
    EXPECT_TRUE(shown(membership_time_label));
}

TEST_F(QuestsTest, EveryControlIsInTheSceneAndHasItsOneAction) {
    expect_declared(all_quest_controls);
    // The achievement entries only show text.
    for (const engine::ControlId* control : all_quest_controls)
        if (at(*control).button && control->name.find("achievement_") != 0) expect_one_action(*control);
}

TEST_F(QuestsTest, RepliesTheHandlersCannotReadStopThemAndTheNextReplyRuns) {
    // Too few fields stop a handler, while surplus ones are ignored. Membership time must also be
    // a number that fits: 99999999999 is beyond a 32-bit integer. Achievements never stop, since
    // short or empty entries are just skipped.
    expect_survives({
        {"get_renwu_zx", true},
        {"get_renwu_zx|描述|1/2", true},
        {"get_renwu|描述|1/2|奖励", true},
        {"get_renwu2|描述", true},
        {"get_jyc|100", true},
        {"get_huiyuan", true},
        {"get_huiyuan|一年", true},
        {"get_huiyuan|99999999999", true},
        {"get_huiyuan|7|8", false},
        {"get_chengjiu", false},
        {"get_chengjiu|||||||||||||||", false},
        {"get_chengjiu|名[1/2[说明[多余", false},
        {"zx_lingqu|extra", false},
        {"lingqu_jyc|extra", false},
        {"get_renwu2|a|b|c|d|e|f", false},
    });
}

}  // namespace
}  // namespace pq::economy::quests
