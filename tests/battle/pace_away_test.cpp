// The idle pace as the server tells it and the button sends it, and the panel of what
// idle hunting gave while the player was away.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "battle/ids.hpp"
#include "battle_fixture.hpp"

namespace pq::battle {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using app::test_support::line;

// Begins with a client that has not signed in; a test that needs the server's side of the pace
// sends the login answer itself.
class PaceTest : public test_support::BattleTest {};

// The button steps through 1, 2, 4 and back to 1. Each step is kept on the device, but requests
// start only after the login answer.
TEST_F(PaceTest, ThePaceCyclesIsKeptAndIsSentOnlyOnceSignedIn) {
    EXPECT_EQ(label(pace_button), "速度 1×");
    tap(pace_button);
    EXPECT_EQ(label(pace_button), "速度 2×");
    EXPECT_THAT(sent(), IsEmpty()) << "not signed in yet";
    EXPECT_EQ(device.stored().get_int("bat_sudu"), 2);

    receive({"login|s1|s2|小明"});
    // Looks through whatever signing in sends, and by reading it empties the list for the exact
    // check below.
    for (const std::string& request : sent())
        EXPECT_EQ(request.find("bat_sudu"), std::string::npos) << "the server says the pace, not the device";

    // The pace is still 2 from before the login, so two taps give 4 and then 1.
    tap(pace_button);
    tap(pace_button);
    EXPECT_THAT(sent(), ElementsAre(line("bat_sudu|4"), line("bat_sudu|1")));
    EXPECT_EQ(label(pace_button), "速度 1×");
}

TEST_F(PaceTest, TheServersPaceIsShownAndKeptAndABadOneChangesNothing) {
    receive({"login|s1|s2|小明"});
    // Discards the requests caused by signing in, so that the later checks for silence mean only
    // the pace.
    sent();
    receive({"bat_sudu|4"});
    EXPECT_EQ(label(pace_button), "速度 4×");
    EXPECT_EQ(battle.pace.pace, 4);
    EXPECT_EQ(device.stored().get_int("bat_sudu"), 4);
    EXPECT_THAT(sent(), IsEmpty()) << "the server's pace is not echoed back";

    // Only 1, 2 and 4 are accepted, written as plain whole numbers: 2.0 is refused although its
    // value is a choice. Huge, empty and absent values are ignored too, without raising the
    // overlay.
    for (const std::string_view bad : {"bat_sudu|3", "bat_sudu|0", "bat_sudu|-2", "bat_sudu|x", "bat_sudu|2.0",
                                       "bat_sudu|1e40", "bat_sudu|", "bat_sudu"}) {
        SCOPED_TRACE(bad);
        receive({bad});
        EXPECT_EQ(label(pace_button), "速度 4×");
        EXPECT_EQ(device.stored().get_int("bat_sudu"), 4);
        EXPECT_FALSE(overlay());
    }
    EXPECT_THAT(sent(), IsEmpty());

    // The next step is counted from the 4 the server set, so it wraps round to 1.
    tap(pace_button);  // from the server's pace on
    EXPECT_THAT(sent(), ElementsAre(line("bat_sudu|1")));
}

class StoredPaceTest : public test_support::BattleTest {};

TEST_F(StoredPaceTest, AStoredPaceOutsideTheChoicesIsNormal) {
    // The fixture's client has started already; a second one reads what the first kept.
    device.preferences.set_int("bat_sudu", 3);
    device.preferences.save();
    // Another client on the same device and server takes its pace from the stored preferences: the
    // 3 becomes 1, while the 4 stored later is kept.
    app::test_support::TestClient again(device, server.port());
    EXPECT_EQ(again.screen().battle.pace.pace, 1);
    device.preferences.set_int("bat_sudu", 4);
    app::test_support::TestClient third(device, server.port());
    EXPECT_EQ(third.screen().battle.pace.pace, 4);
}

class AwayTest : public test_support::BattleTest {};

TEST_F(AwayTest, TheSummaryShowsTimeBattlesAndRewards) {
    // The fields are seconds away, battles, experience, gold and drops. 7500 seconds are 2 hours
    // (7200) and 5 minutes (300).
    receive({"lixian_js|7500|93|48000|12000|灵果x2,强化石x5"});
    EXPECT_TRUE(shown(away_panel));
    EXPECT_EQ(label(away_label), "离开了 2小时5分\n战斗 93 场\n经验 +48000\n金币 +12000\n掉落: 灵果x2,强化石x5");
    tap(away_panel);
    EXPECT_FALSE(shown(away_panel));

    // Under a minute the seconds are shown, and an empty drop field is written as none.
    receive({"lixian_js|45|0|0|0|"});
    EXPECT_EQ(label(away_label), "离开了 45秒\n战斗 0 场\n经验 +0\n金币 +0\n掉落: 无");
    EXPECT_EQ(AwaySummary::duration(600), "10分");

    // Cleared first, so that the overlay checked next can only come from the unreadable duration.
    clear_overlay();
    receive({"lixian_js|long|1|2|3|x"});
    EXPECT_TRUE(overlay());
}

}  // namespace
}  // namespace pq::battle
