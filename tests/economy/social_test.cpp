// The mailbox and the rankings.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "app/feature_fixture.hpp"
#include "economy/ids.hpp"
#include "ui/highlight.hpp"

namespace pq::economy {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using app::test_support::line;

// Tests the mailbox and the ranking window, whose listings treat old rows differently. A mail
// listing rebuilds its rows together with list_youjian_id, and claiming uses the first id in that
// list. A ranking reply writes into fixed rows and leaves those it does not reach. Both windows
// close when their panel is tapped.
class SocialTest : public app::test_support::FeatureTest {
protected:
    // Each ranking row has two texts, so row r has its name at 2r and its level at 2r + 1.
    std::string ranking_label(std::size_t k) { return at(ranking_rows).text_in(k)->text; }
};

TEST_F(SocialTest, TheMailboxListsMailAndClaimsTheFirstUntilTheNextListing) {
    tap(mail_button);
    EXPECT_TRUE(shown(mailbox_panel));
    EXPECT_THAT(sent(), ElementsAre("youjian_get||s1|s2"));
    // No listing has arrived, so there is no id to claim and only a notice appears.
    tap(claim_mail_button);
    EXPECT_THAT(sent(), IsEmpty());
    EXPECT_THAT(notices(), ElementsAre("没有要领取的邮件"));

    receive({"youjian_get|41^交易行售出:裁决武器|42^系统奖励"});
    engine::Node& rows = at(mail_rows);
    ASSERT_EQ(rows.child_count(), 2u);
    EXPECT_EQ(label(rows.child(0)), "交易行售出:裁决武器");
    EXPECT_EQ(label(rows.child(1)), "系统奖励");
    EXPECT_THAT(economy.mailbox.list_youjian_id, ElementsAre(41, 42));

    tap(claim_mail_button);
    receive({"lingqu_youjian"});
    EXPECT_EQ(notices().back(), "邮件领取成功.");
    tap(claim_mail_button);
    EXPECT_THAT(sent(), ElementsAre(line("lingqu_youjian|41"), line("lingqu_youjian|41")))
        << "the rows stay until the next listing";

    // Mail 42 is stored before the id x fails to parse, and 43 is never reached. Row and id have
    // to be added in step, or a claim could send the id of another mail.
    receive({"youjian_get|42^系统奖励|x^坏的|43^不会到这里"});
    ASSERT_TRUE(overlay());
    clear_overlay();
    EXPECT_EQ(rows.child_count(), 1u) << "rows and ids stop together at the unreadable mail";
    EXPECT_THAT(economy.mailbox.list_youjian_id, ElementsAre(42));
    receive({"youjian_get"});
    EXPECT_EQ(rows.child_count(), 0u);
    EXPECT_THAT(economy.mailbox.list_youjian_id, IsEmpty());
    tap(mailbox_panel);
    EXPECT_FALSE(shown(mailbox_panel));
}

TEST_F(SocialTest, RankingsNumberTheirRowsAndKeepRowsTheReplyDoesNotReach) {
    // The tab of the ranking shown is painted chosen, the others not.
    const auto painted = [this] {
        // One digit per tab in button order, so 010 means that only the second is painted.
        std::string chosen;
        for (const engine::ControlId* tab : ranking_kind_buttons)
            chosen += at(*tab).image_in(0)->color == ui::chosen_background ? '1' : '0';
        return chosen;
    };
    tap(rankings_button);
    EXPECT_TRUE(shown(ranking_panel));
    EXPECT_THAT(sent(), ElementsAre("get_paihang|s1|s2"));
    EXPECT_EQ(painted(), "100") << "the window opens on the level ranking";
    for (int kind = 0; kind < 3; ++kind) {
        tap(*ranking_kind_buttons[static_cast<std::size_t>(kind)]);
        EXPECT_THAT(sent(), ElementsAre(line("get_paihang|" + std::to_string(kind))));
        EXPECT_EQ(economy.rankings.int_paihang, kind);
        // The outer parentheses keep the commas in the braces from being read as extra macro
        // arguments.
        EXPECT_EQ(painted(), (std::array<std::string, 3>{"100", "010", "001"}[static_cast<std::size_t>(kind)]));
    }

    receive({"get_paihang|甲]150|乙]120|丙]90"});
    // The reply carries no rank; the number comes from the entry's position.
    EXPECT_EQ(ranking_label(0), "1   甲");
    EXPECT_EQ(ranking_label(1), "   等级:150");
    EXPECT_EQ(ranking_label(5), "   等级:90");
    receive({"get_paihang|<color=#FF0000>丁</color>]200"});
    // Each < becomes a full-width ＜, so a player's name cannot be taken for colour markup.
    EXPECT_EQ(ranking_label(0), "1   ＜color=#FF0000>丁＜/color>") << "a chosen name shows as typed";
    EXPECT_EQ(ranking_label(2), "2   乙") << "rows past the reply keep their text";

    std::string long_reply = "get_paihang";
    for (int v = 1; v <= 25; ++v) long_reply += "|玩家" + std::to_string(v) + "]" + std::to_string(v);
    receive({long_reply});
    EXPECT_FALSE(overlay()) << "entries past the 20 rows are left out";
    // The twentieth player is row 19, hence texts 38 and 39; players 21 to 25 have no row.
    EXPECT_EQ(ranking_label(38), "20   玩家20");
    EXPECT_EQ(ranking_label(39), "   等级:20");
    tap(ranking_panel);
    EXPECT_FALSE(shown(ranking_panel));
}

}  // namespace
}  // namespace pq::economy
