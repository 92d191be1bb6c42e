// The rewarded-video hand-off between the video's thread and the tick pump.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>

#include "app/ids.hpp"
#include "client_fixture.hpp"
#include "net/advertising_step.hpp"

namespace pq::app {
namespace {

using namespace test_support;
using ::testing::ElementsAre;

// Members are built in this order and destroyed in reverse: the client needs the device and the
// server's port, and both must outlive it. `game` and `video` refer into the loaded game screen,
// which exists at once because GameDevice has already accepted the home screen's consent.
class AdvertisingTest : public ::testing::Test {
protected:
    LoopbackServer server;
    GameDevice device;
    TestClient client{device, server.port()};
    denglu& game = client.game();
    RewardedVideo& video = client.screen().platform.advertising.video();

    int ad_int() const { return game.globe.ad_int.load(); }
    // Looked up anew on every call, because the panel comes and goes with the video; null means no
    // video is on screen.
    engine::Node* panel() { return game.scene.find_node(RewardedVideo::panel_name); }

    /// Taps a reward button and lets the stand-in service load its video.
    void request(engine::Control button) {
        // The load finishes on the video's own thread, so without the wait a check of ad_int right
        // after the tap would race with it. Where the tap starts no load, as for members, the wait
        // has nothing to wait for.
        client.tap(button);
        video.wait_idle();
    }
};

TEST_F(AdvertisingTest, WatchedVideoClaimsTheSignInBonus) {
    request(sign_in_bonus_button);
    EXPECT_EQ(game.globe.ad_string, "qiandao");
    EXPECT_EQ(ad_int(), net::ad_state::loaded);

    // Loading leaves the state at `loaded`; it takes a tick to build the panel and set the state
    // back to `nothing`.
    client.client().step_fixed();  // the pump shows it
    EXPECT_EQ(ad_int(), net::ad_state::nothing);
    ASSERT_NE(panel(), nullptr);
    EXPECT_EQ(panel()->find("countdown")->text->text, "广告 1 秒");
    // The exception overlay stays above the video.
    EXPECT_EQ(game.scene.root().children().back().get(), game.scene.find_node("endbutton"));
    engine::Node* close = panel()->find("close");
    EXPECT_FALSE(shown(*close));
    // Clicks the button directly although it is hidden. The wait that follows gives a wrongly
    // queued completion time to show in ad_int before it is checked.
    close->button->click();  // not yet: the video still runs
    video.wait_idle();
    EXPECT_EQ(ad_int(), net::ad_state::nothing);

    // The countdown runs at 50 ticks to the second, so 50 ticks use up the one-second video of the
    // test settings: the caption goes from 1 to 0 and the close button appears.
    client.client().step_fixed(50);
    EXPECT_EQ(panel()->find("countdown")->text->text, "广告 0 秒");
    ASSERT_TRUE(shown(*close));
    close->button->click();
    video.wait_idle();
    EXPECT_EQ(ad_int(), net::ad_state::watched);
    EXPECT_THAT(device.toast.posted(), ElementsAre("完成广告"));

    client.client().step_fixed();  // the pump claims it, and the panel goes
    EXPECT_EQ(ad_int(), net::ad_state::nothing);
    EXPECT_THAT(client.sent(), ElementsAre("ad_send||"));
    EXPECT_EQ(panel(), nullptr);
}

TEST_F(AdvertisingTest, SkippedVideoStillClaimsTheExpeditionBuff) {
    request(expedition_buff_button);
    EXPECT_EQ(game.globe.ad_string, "yuanzheng");
    client.client().step_fixed();
    ASSERT_NE(panel(), nullptr);
    // Skipping needs no countdown and ends in the same `watched` state as closing, so the next
    // tick claims the reward in the same way; the toast is what differs.
    panel()->find("skip")->button->click();
    video.wait_idle();
    EXPECT_EQ(ad_int(), net::ad_state::watched);
    EXPECT_THAT(device.toast.posted(), ElementsAre("expressrewardAd OnSkippedVideo for Android"));

    client.client().step_fixed();
    EXPECT_THAT(client.sent(), ElementsAre("yuanzheng_buff_cz|||"));
    EXPECT_EQ(ad_int(), net::ad_state::nothing);
}

TEST_F(AdvertisingTest, WelfarePanelAsksForTheAllowanceAndHoldsTheBonusButton) {
    client.tap(allowance_panel_button);
    EXPECT_TRUE(shown(game.at(allowance_panel)));
    EXPECT_THAT(client.sent(), ElementsAre("get_ggt||"));
    // No tick follows this request, so the state is still `loaded` when it is checked: the pump
    // has had no chance to show the video.
    request(sign_in_bonus_button);  // reachable now: the panel is open
    EXPECT_EQ(ad_int(), net::ad_state::loaded);
    client.tap(allowance_panel);
    EXPECT_FALSE(shown(game.at(allowance_panel)));
}

TEST_F(AdvertisingTest, MembersGetTheRewardsWithoutAVideo) {
    // Membership is set before the taps because the tap itself chooses the path: both rewards are
    // sent without a single tick, in tap order, and no video gets loaded.
    game.huiyuan_int = 1;
    request(sign_in_bonus_button);
    request(expedition_buff_button);
    EXPECT_THAT(client.sent(), ElementsAre("ad_send||", "yuanzheng_buff_cz|||"));
    EXPECT_EQ(ad_int(), net::ad_state::nothing);
    EXPECT_FALSE(video.is_loaded());
}

TEST_F(AdvertisingTest, NoLoadedVideoSaysSoInsteadOfShowingOne) {
    // Forces the state a finished load would leave, with no video behind it. The pump must go back
    // to `nothing`, so that another tap can start afresh.
    game.globe.ad_int = net::ad_state::loaded;
    client.client().step_fixed();
    EXPECT_THAT(device.toast.posted(), ElementsAre("加载广告失败,请重新点击一下"));
    EXPECT_EQ(ad_int(), net::ad_state::nothing);
    EXPECT_EQ(panel(), nullptr);
}

TEST_F(AdvertisingTest, WatchedVideoWithoutARewardStaysPending) {
    // No button was tapped, so no reward was chosen. The pump sends nothing and keeps the state
    // over three ticks instead of dropping it.
    game.globe.ad_int = net::ad_state::watched;
    client.client().step_fixed(3);
    EXPECT_EQ(ad_int(), net::ad_state::watched);
    EXPECT_TRUE(client.sent().empty());
}

// Takes ticks left, 50 to the second: 201 / 50 is 4.02 and gives 5, while exactly 200 gives 4. The
// caption thus reaches 0 when no tick is left.
TEST(RewardedVideo, CountdownCaptionRoundsUpToWholeSeconds) {
    EXPECT_EQ(RewardedVideo::countdown_caption(250), "广告 5 秒");
    EXPECT_EQ(RewardedVideo::countdown_caption(201), "广告 5 秒");
    EXPECT_EQ(RewardedVideo::countdown_caption(200), "广告 4 秒");
    EXPECT_EQ(RewardedVideo::countdown_caption(0), "广告 0 秒");
}

TEST(RewardedVideo, PendingLoadIsDroppedWhenTheServiceGoes) {
    engine::Clock clock;
    engine::Scene scene("test", clock);
    std::atomic<int> cached{0};
    {
        // The counter, clock and scene are declared outside this block, so they outlive the video
        // and its thread, which may use them until the destructor has joined it.
        RewardedVideo video(scene, {.load_delay = std::chrono::milliseconds(60000), .video_seconds = 1},
                            {.on_cached = [&cached] { ++cached; }, .on_complete = {}, .on_skipped = {}});
        video.load();
        // Let the worker settle into its wait for the deadline: going away must not leave
        // it reading the dropped task.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }  // joins at once instead of waiting a minute
    EXPECT_EQ(cached.load(), 0);
}

}  // namespace
}  // namespace pq::app
