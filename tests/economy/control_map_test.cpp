// Every control of the market and social screens has its one action, and each plays the
// click sound once.
#include <gtest/gtest.h>

#include "app/feature_fixture.hpp"
#include "economy/ids.hpp"

namespace pq::economy {
namespace {

// Clicks the market and social controls one after another and checks that each has exactly one
// listener and raises the click sound counter by exactly one. The fixed controls come from a table
// of ids, while the type, tier, slot, log and listing buttons are reached through their containers
// or lists. The clicks all share one fixture, so whatever an earlier click changed is still in
// place for the later ones.
class ControlMapTest : public app::test_support::FeatureTest {
protected:
    void expect_one_click(engine::Node& node, const std::string& what) {
        // A fatal assertion returns from this helper only, so a control without a button is
        // reported by name and the caller goes on to the next one.
        ASSERT_TRUE(node.button) << what;
        EXPECT_EQ(node.button->listener_count(), 1u) << what << " has one action";
        const int clicks = sound.clicks;
        node.button->click();
        EXPECT_EQ(sound.clicks, clicks + 1) << what;
    }
};

TEST_F(ControlMapTest, EveryControlClicksOnceAndDoesItsAction) {
    const engine::ControlId* controls[] = {
        &market_button, &market_window, &fruit_market_tab, &equipment_market_tab, &my_listings_button,
        &listing_detail_panel, &buy_equipment_button, &item_market_panel, &item_listing_panel, &buy_item_button,
        &strength_fruit_button, &agility_fruit_button, &intelligence_fruit_button, &realm_time_button,
        &realm_time_panel, &buy_realm_time_button, &activity_log_tab, &chat_tab, &chat_send_button,
        &broadcast_send_button, &mail_button, &mailbox_panel, &claim_mail_button, &rankings_button, &ranking_panel,
        &ranking_0_button, &ranking_1_button, &ranking_2_button, &heroes::list_for_sale_button, &heroes::share_button,
        &heroes::list_item_button, &heroes::list_fruit_button,
    };
    for (const engine::ControlId* control : controls) expect_one_click(at(*control), std::string(control->name));

    engine::Node& types = at(market_type_buttons);
    for (std::size_t k = 0; k < 5; ++k) expect_one_click(*types.button_node_in(k), "type button " + std::to_string(k));
    expect_one_click(*game.list_button_wqxz[12], "tier button");
    expect_one_click(*game.list_button_jy_wupin[0], "item slot");
    expect_one_click(*game.globe.list_button_rizhi[0], "log line");
    // Listing rows are built from the reply, so one piece has to arrive before there is a child 0
    // to click.
    receive({"get_jiaoyi2|1[10[0[0[0[0[0[0"});
    expect_one_click(at(equipment_listings).child(0), "equipment listing");
}

}  // namespace
}  // namespace pq::economy
