// The territory: region tabs and level bands, the city list, one city's detail with the
// owner's buttons, founding; each reply's labels and what each control sends.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/feature_fixture.hpp"
#include "economy/cities/ids.hpp"
#include "economy/screen_checks.hpp"
#include "ui/visibility.hpp"

namespace pq::economy::cities {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using app::test_support::line;
using test_support::painted_chosen;

// Drives the territory screen by taps and by replies fed in as lines, then checks labels and
// outgoing requests. Reading sent() also empties it, so a bare sent() discards what the setup
// asked for.
class CitiesTest : public test_support::ScreenTest {
protected:
    Territory& territory = economy.cities.territory;
    engine::Node& band(std::size_t k) { return *game.list_button_dituxiao.at(k); }
    // The buttons follow the order of the last listing, so k is a row and not the id the server
    // knows the city by.
    engine::Node& city(std::size_t k) { return at(city_buttons).child(k); }

    /// The territory open on region 1 with two cities listed and the second one's detail shown.
    void open_city() {
        tap(territory_button);
        tap(territory_tab_1);
        // A listing part is an id and a name parted by a bracket, so row 1 is 落霞镇 with id 42.
        receive({"get_cheng|41[青云城|42[落霞镇"});
        tap(city(1));
        // After the name come three bonuses, the owner, the toll and the toll waiting to be
        // collected. The numbers all differ, so a label filled from the wrong field shows up.
        receive({"zhucheng_xq|落霞镇|12|8|5|甲|100|2400"});
        sent();
    }
};

TEST_F(CitiesTest, TheFirstRegionShowsTheHuntingAreasAndAsksForNothing) {
    tap(territory_button);
    EXPECT_TRUE(shown(territory_window));
    EXPECT_TRUE(shown(starter_region_image));
    EXPECT_FALSE(shown(city_region_image));
    EXPECT_TRUE(painted_chosen(at(territory_tab_0)));
    EXPECT_THAT(sent(), IsEmpty());
    tap(territory_tab_2);
    tap(territory_tab_0);
    EXPECT_EQ(territory.ditu_int_da, 0);
    EXPECT_TRUE(shown(starter_region_image));
    // The one request comes from passing through region 2; going back to the first tab adds none.
    EXPECT_THAT(sent(), ElementsAre(line("get_cheng|2|0|")));
}

TEST_F(CitiesTest, ARegionTabLabelsItsBandsAndABandAsksForItsCities) {
    // Stops the test here, since the loop below reads bands 0 to 3.
    ASSERT_GE(game.list_button_dituxiao.size(), 4u);
    tap(territory_button);
    // Counted after the territory button, which does click, so that its sound is not charged to
    // the tab.
    const int clicks = sound.clicks;
    tap(territory_tab_3);
    EXPECT_EQ(sound.clicks, clicks) << "the tabs past the first are silent";
    EXPECT_TRUE(shown(city_region_image));
    EXPECT_FALSE(shown(starter_region_image));
    EXPECT_TRUE(painted_chosen(at(territory_tab_3)));
    // These fit a start of 30 * region + 5 * band + 1, five levels to a band: region 3, band 2
    // gives 90 + 10 + 1 = 101, hence 101-105.
    const char* bands[] = {"91-95", "96-100", "101-105", "106-110"};
    for (std::size_t k = 0; k < 4; ++k) EXPECT_EQ(label(band(k)), bands[k]);
    EXPECT_TRUE(painted_chosen(band(0)));
    EXPECT_THAT(sent(), ElementsAre(line("get_cheng|3|0|")));

    tap(band(2));
    EXPECT_EQ(sound.clicks, clicks) << "bands are silent too";
    EXPECT_TRUE(painted_chosen(band(2)));
    EXPECT_FALSE(painted_chosen(band(0)));
    EXPECT_EQ(territory.ditu_int_xiao, 2);
    EXPECT_THAT(sent(), ElementsAre(line("get_cheng|3|2|")));

    // Changing region must drop the band chosen before: band 2 was selected in region 3, and
    // region 1 starts at band 0 again.
    tap(territory_tab_1);
    EXPECT_EQ(label(band(0)), "31-35");
    EXPECT_EQ(label(band(2)), "41-45");
    EXPECT_EQ(territory.ditu_int_xiao, 0);
}

TEST_F(CitiesTest, TheCityListIsRebuiltFromEachReplyAndACityAsksForItsDetail) {
    tap(territory_button);
    tap(territory_tab_1);
    sent();
    receive({"get_cheng|41[青云城|42[落霞镇|43[白石堡"});
    ASSERT_EQ(at(city_buttons).children().size(), 3u);
    EXPECT_EQ(label(city(2)), "白石堡");
    const int clicks = sound.clicks;
    tap(city(1));
    EXPECT_EQ(sound.clicks, clicks) << "city buttons are silent";
    // The state keeps the row, 1, while the request carries the id found in that row, 42.
    EXPECT_EQ(territory.int_cheng, 1);
    EXPECT_THAT(sent(), ElementsAre(line("zhucheng_xq|42")));

    // One child, not four: a listing replaces the previous buttons instead of adding to them.
    receive({"get_cheng|7[孤城"});
    ASSERT_EQ(at(city_buttons).children().size(), 1u);
    EXPECT_EQ(label(city(0)), "孤城");
    // A listing without parts means no cities, and both the buttons and the list behind them must
    // go.
    receive({"get_cheng"});
    EXPECT_TRUE(at(city_buttons).children().empty());
    EXPECT_TRUE(territory.list_chengc.empty());
}

TEST_F(CitiesTest, TheDetailShowsBonusesInPercentAndTheTollsAsSent) {
    open_city();
    EXPECT_TRUE(shown(city_detail_panel));
    EXPECT_EQ(label(city_name_label), "落霞镇");
    EXPECT_EQ(label(city_bonus_0_label), "12%");
    EXPECT_EQ(label(city_bonus_1_label), "8%");
    EXPECT_EQ(label(city_bonus_2_label), "5%");
    EXPECT_EQ(label(city_owner_label), "甲");
    EXPECT_EQ(label(city_toll_label), "100");
    EXPECT_EQ(label(city_toll_waiting_label), "2400");
}

TEST_F(CitiesTest, TheOwnersButtonsNameTheCityOpenedAndTheirRepliesUpdateThePanel) {
    open_city();
    tap(collect_toll_button);
    tap(reroll_bonus_button);
    tap(upgrade_city_button);
    tap(enter_city_button);
    // All four requests carry 42, the id of the row tapped in open_city, with nothing else to say
    // which city is meant.
    EXPECT_THAT(sent(), ElementsAre(line("lingqu_guolufei|42"), line("jiacheng_xilian|42"), line("cheng_shengji|42"),
                                    line("jinru_cheng|42")));

    // The collecting reply has no number, so the waiting toll goes from 2400 to 0 by itself; the
    // bonus reply brings its three new values.
    receive({"lingqu_guolufei", "jiacheng_xilian|20|15|9"});
    EXPECT_EQ(label(city_toll_waiting_label), "0");
    EXPECT_EQ(label(city_bonus_0_label), "20%");
    EXPECT_EQ(label(city_bonus_1_label), "15%");
    EXPECT_EQ(label(city_bonus_2_label), "9%");
    receive({"cheng_shengji"});
    EXPECT_FALSE(shown(city_detail_panel));
    EXPECT_TRUE(shown(territory_window));
    // The upgrade closed the detail, so it is opened again first; entering the city must then
    // close both the detail and the window around it.
    receive({"zhucheng_xq|落霞镇|12|8|5|甲|100|0", "jinru_cheng"});
    EXPECT_FALSE(shown(city_detail_panel));
    EXPECT_FALSE(shown(territory_window));
    // Three notices for the replies above: opening the detail and entering the city add none.
    EXPECT_THAT(notices(), ElementsAre("领取成功!", "洗练成功!", "升级成功!"));
}

TEST_F(CitiesTest, TheTollIsCheckedBeforeItIsSentAndShownAsTheServerSetsIt) {
    open_city();
    const struct {
        const char* typed;
        const char* sent;  ///< null: nothing is sent
        // Zero is a valid toll and only an empty field counts as missing. The bar separates the
        // parts of a request, so 5|0 would reach the server as two values.
        const char* notice;
    } cases[] = {
        {"", nullptr, "过路费不为空"},
        {"0", "shezhi_guolufei|42|0", nullptr},
        {"250", "shezhi_guolufei|42|250", nullptr},
        {"5|0", nullptr, "不能包含特殊符号"},
    };
    for (const auto& c : cases) {
        game.input(toll_field).text = c.typed;
        tap(set_toll_button);
        if (c.sent) {
            EXPECT_THAT(sent(), ElementsAre(line(c.sent))) << c.typed;
        } else {
            EXPECT_THAT(sent(), IsEmpty()) << c.typed;
        }
        if (c.notice) {
            EXPECT_EQ(notices().back(), c.notice) << c.typed;
        }
    }
    // The label is filled from the number in the reply, which here matches the last toll sent.
    receive({"shezhi_guolufei|250"});
    EXPECT_EQ(label(city_toll_label), "250");
    EXPECT_EQ(notices().back(), "设置成功!");
}

TEST_F(CitiesTest, CityButtonsSendNothingOnceTheirCityLeftTheList) {
    open_city();
    // Row 1 is still the chosen one, but the list now ends at row 0. The buttons must neither read
    // past the end nor fall back on city 41.
    receive({"get_cheng|41[青云城"});
    for (const engine::ControlId* button :
         {&set_toll_button, &enter_city_button, &collect_toll_button, &reroll_bonus_button, &upgrade_city_button}) {
        // A toll that would otherwise be accepted, so the empty-field check cannot be what keeps
        // the button from sending.
        game.input(toll_field).text = "9";
        tap(*button);
    }
    EXPECT_THAT(sent(), IsEmpty());
}

TEST_F(CitiesTest, FoundingUsesTheBandShownAndRefusesEmptyOrSeparatedNames) {
    tap(territory_button);
    tap(territory_tab_4);
    tap(band(1));
    // Drops the listing requests made by the tab and the band, leaving the founding request to be
    // checked alone.
    sent();
    tap(found_city_button);
    EXPECT_TRUE(shown(found_city_dialog));
    // The cost label is looked up by name inside the dialog, and the assertion guards the
    // dereference below.
    engine::Node* cost = at(found_city_dialog).find("found_cost");
    ASSERT_NE(cost, nullptr);
    EXPECT_EQ(label(*cost), "建城需要20000金币") << "the price is in sight before anything is paid";
    const struct {
        const char* typed;
        const char* sent;
        const char* notice;
    } cases[] = {
        {"", nullptr, "内容不能为空啊!"},
        {"天[城", nullptr, "不能包含特殊符号"},
        {"天;城", nullptr, "不能包含特殊符号"},
        {"天空之城", "chuangjian_zc|4|1|天空之城", nullptr},
    };
    for (const auto& c : cases) {
        game.input(city_name_field).text = c.typed;
        tap(found_button);
        if (c.sent) {
            // A name that can be sent first turns the button into the price's confirmation.
            EXPECT_THAT(sent(), IsEmpty()) << c.typed;
            EXPECT_EQ(label(found_button), "确认花费20000金币");
            // The second tap is the one that pays and sends.
            tap(found_button);
            EXPECT_THAT(sent(), ElementsAre(line(c.sent))) << c.typed;
        } else {
            EXPECT_THAT(sent(), IsEmpty()) << c.typed;
        }
        if (c.notice) {
            EXPECT_EQ(notices().back(), c.notice) << c.typed;
        }
    }
    EXPECT_EQ(label(found_button), "建造") << "each send asks again next time";
    // This is a first tap, so no request may leave; the dialog is then opened anew before the
    // confirming tap.
    tap(found_button);
    tap(found_city_button);
    EXPECT_EQ(label(found_button), "建造") << "reopening forgets a confirmation half given";
    EXPECT_THAT(sent(), IsEmpty());
    // The dialog was reopened just above, so it is the reply that closes it.
    receive({"chuangjian_zc"});
    EXPECT_FALSE(shown(found_city_dialog));
}

TEST_F(CitiesTest, EveryControlIsInTheSceneAndHasItsOneAction) {
    expect_declared(all_city_controls);
    // Controls expected to click. The first region tab belongs here, while the other four are
    // checked as silent below.
    const engine::ControlId* sounding[] = {
        &territory_button, &territory_window, &territory_tab_0, &found_city_button, &found_city_dialog,
        &found_button, &city_detail_panel, &set_toll_button, &enter_city_button, &collect_toll_button,
        &reroll_bonus_button, &upgrade_city_button,
    };
    for (const engine::ControlId* control : sounding) expect_one_action(*control);
    for (const engine::ControlId* tab : {&territory_tab_1, &territory_tab_2, &territory_tab_3, &territory_tab_4})
        expect_one_action(*tab, /*silent=*/true);
    // Bands have no control id of their own here, so the text names the one that fails.
    for (std::size_t k = 0; k < game.list_button_dituxiao.size(); ++k)
        expect_one_action(band(k), "band " + std::to_string(k), /*silent=*/true);
    // City buttons exist only after a listing, so one must arrive before city(0) can be checked.
    receive({"get_cheng|41[青云城"});
    expect_one_action(city(0), "city button", /*silent=*/true);
}

TEST_F(CitiesTest, RepliesTheHandlersCannotReadStopThemAndTheNextReplyRuns) {
    // The flag is true where the handler has to stop: a missing bracket, an id that is no number
    // or overflows an int (99999999999), or too few parts. The detail needs seven values after its
    // type, so six stop it, while eight pass with the extra one ignored. Letters pass there too,
    // since those values are shown as text. Ids of -1 and 2147483647 still fit an int, and replies
    // that need no values ignore an extra one.
    expect_survives({
        {"get_cheng|41", true},
        {"get_cheng|x[城", true},
        {"get_cheng|99999999999[城", true},
        {"get_cheng|-1[城|2147483647[城", false},
        {"zhucheng_xq|城|1|2|3|4|5", true},
        {"zhucheng_xq", true},
        {"zhucheng_xq|城|a|b|c|d|e|f|g", false},
        {"shezhi_guolufei", true},
        {"jiacheng_xilian|1|2", true},
        {"lingqu_guolufei|extra", false},
        {"cheng_shengji|extra", false},
        {"jinru_cheng|extra", false},
        {"chuangjian_zc|extra", false},
    });
}

}  // namespace
}  // namespace pq::economy::cities
