/*
 * Drives AdvertisingStep through the ad states and checks the state it leaves behind, whether the
 * show callback ran and which request lines were sent. The step works on an atomic owned by the
 * test, so the test can play the ad's part by storing a new state. One call acts on the state it
 * finds, so showing a video and claiming its reward take two calls.
 */
#include "net/advertising_step.hpp"

#include <gtest/gtest.h>

#include "recording_sender.hpp"

namespace pq::net {
namespace {

TEST(AdvertisingStep, ShowsALoadedVideoAndClaimsAWatchedOnesReward) {
    struct Case {
        int ad_int;
        const char* ad_string;
        int after;
        bool shown;
        std::vector<std::string> sent;
    };
    // A watched video whose ad_string matches no known reward stays watched and sends nothing; the
    // match is case-sensitive, as "Qiandao" shows. The yuanzheng request has an empty field before
    // the session texts.
    const Case cases[] = {
        {ad_state::loaded, "qiandao", ad_state::nothing, true, {}},
        {ad_state::watched, "qiandao", ad_state::nothing, false, {"ad_send|s1|z2"}},
        {ad_state::watched, "yuanzheng", ad_state::nothing, false, {"yuanzheng_buff_cz||s1|z2"}},
        {ad_state::watched, "", ad_state::watched, false, {}},
        {ad_state::watched, "Qiandao", ad_state::watched, false, {}},
        {ad_state::requested, "qiandao", ad_state::requested, false, {}},
        {ad_state::nothing, "yuanzheng", ad_state::nothing, false, {}},
    };
    const std::string sjs = "s1";
    const std::string szzz = "z2";
    for (const auto& c : cases) {
        std::atomic<int> ad_int{c.ad_int};
        const std::string ad_string = c.ad_string;
        testing::RecordingSender sender;
        bool shown = false;
        AdvertisingStep step(ad_int, ad_string, sender, {sjs, szzz}, [&] { shown = true; });
        step();
        EXPECT_EQ(ad_int.load(), c.after) << c.ad_int << " " << c.ad_string;
        EXPECT_EQ(shown, c.shown) << c.ad_int << " " << c.ad_string;
        EXPECT_EQ(sender.sent, c.sent) << c.ad_int << " " << c.ad_string;
    }
}

TEST(AdvertisingStep, AVideoWatchedWhileShowingKeepsItsReward) {
    std::atomic<int> ad_int{ad_state::loaded};
    const std::string ad_string = "qiandao";
    testing::RecordingSender sender;
    const std::string sjs;
    const std::string szzz;
    // The callback stores watched while step() is still running. A step that stored nothing after
    // the callback returned would overwrite it, and the second call would have no reward to claim.
    AdvertisingStep step(ad_int, ad_string, sender, {sjs, szzz}, [&] { ad_int = ad_state::watched; });
    step();
    EXPECT_EQ(ad_int.load(), ad_state::watched);
    step();
    EXPECT_EQ(sender.sent, std::vector<std::string>{"ad_send||"});
}

}  // namespace
}  // namespace pq::net
