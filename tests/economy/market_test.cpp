// The market: the window and its tabs, equipment listings with their detail, buying and
// withdrawing, the item market a chat line opens, the fruit listings, realm time, and
// offering a piece, a stack or fruits from the heroes' screens.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/feature_fixture.hpp"
#include "economy/ids.hpp"
#include "heroes/ids.hpp"
#include "model/controller_tables.hpp"
#include "ui/highlight.hpp"

namespace pq::economy {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using app::test_support::line;

/// A record as the wire carries it, its fields joined by '['.
std::string record(std::initializer_list<int> fields) {
    std::string text;
    // Only the first field finds the text empty, so there is no leading separator: the fields 11
    // and 95 give 11[95, and no fields give an empty text.
    for (int field : fields) text += (text.empty() ? "" : "[") + std::to_string(field);
    return text;
}
/// A piece: id, level, suo, shiyong, pz, wid, bangding, qianghua.
std::string piece(int id, int level, int pz, int wid, int qianghua = 0) {
    // The fields suo, shiyong and bangding are fixed at 0, so piece(11, 95, 4, 0, 7) becomes
    // 11[95[0[0[4[0[0[7.
    return record({id, level, 0, 0, pz, wid, 0, qianghua});
}
/// An item listing: id, wid, jcount, jiage, aid.
std::string offer(int id, int wid, int jcount, int jiage, int aid) { return record({id, wid, jcount, jiage, aid}); }

// Plays both sides of the market: taps on controls are checked by the requests they send, and
// replies by what the panels and the stored lists then hold. Several answers name no listing and
// act on the one selected last, so the order of taps and replies within a test matters.
class MarketTest : public app::test_support::FeatureTest {
protected:
    std::size_t listing_count() { return at(equipment_listings).child_count(); }
    engine::Node& listing(std::size_t k) { return at(equipment_listings).child(k); }
    engine::Node& slot(std::size_t k) { return *game.list_button_jy_wupin.at(k); }
    /// The notices that rose since the last call.
    std::vector<std::string> fresh_notices() {
        // The whole history comes back on each call, and notices_read_ remembers how much of it
        // was already returned. The start iterator is valid only as long as that history never
        // gets shorter.
        const auto all = notices();
        std::vector<std::string> fresh(all.begin() + static_cast<std::ptrdiff_t>(notices_read_), all.end());
        notices_read_ = all.size();
        return fresh;
    }
    bool chosen(const engine::ControlId& tab) { return at(tab).image_in(0)->color == ui::chosen_background; }
    bool chosen(engine::Node& button) { return button.image_in(0)->color == ui::chosen_background; }

    EquipmentMarket& equipment = economy.equipment_market;
    ItemMarket& items = economy.item_market;

private:
    std::size_t notices_read_ = 0;
};

TEST_F(MarketTest, OpeningTheMarketShowsTheFirstTierAndTheFiltersAskForTheirListings) {
    tap(market_button);
    EXPECT_TRUE(shown(market_window));
    EXPECT_TRUE(shown(equipment_page));
    EXPECT_FALSE(shown(fruit_page));
    EXPECT_TRUE(chosen(equipment_market_tab));
    EXPECT_FALSE(chosen(fruit_market_tab));
    EXPECT_THAT(sent(), ElementsAre(line("get_jiaoyi2|0|0")));

    tap(*game.list_button_wqxz[3]);
    engine::Node& types = at(market_type_buttons);
    tap(*types.button_node_in(2));
    // The two filters add up: the tier button sends 3|0, and the type button that follows keeps
    // the tier and sends 3|2.
    EXPECT_THAT(sent(), ElementsAre(line("get_jiaoyi2|3|0"), line("get_jiaoyi2|3|2")));
    for (std::size_t i = 0; i < 13; ++i) EXPECT_EQ(chosen(*game.list_button_wqxz[i]), i == 3) << i;
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(chosen(*types.button_node_in(i)), i == 2) << i;

    tap(fruit_market_tab);
    EXPECT_TRUE(shown(fruit_page));
    EXPECT_FALSE(shown(equipment_page));
    EXPECT_TRUE(chosen(fruit_market_tab));
    EXPECT_THAT(sent(), ElementsAre(line("get_jiaoyi|0")));
    tap(equipment_market_tab);
    // Coming back to the equipment tab starts over at 0|0, although 3|2 was chosen before leaving
    // it.
    EXPECT_THAT(sent(), ElementsAre(line("get_jiaoyi2|0|0")));
    tap(market_window);
    EXPECT_FALSE(shown(market_window));
}

TEST_F(MarketTest, ListingsShowNameEnhancementQualityAndPictureByTier) {
    // The second number is the level. Levels 3 and 95 give pictures 1 and 10, and level 250 is
    // held at 10 while its name still follows the higher tier. The kinds 0, 4 and 2 choose the
    // wuqi, xie and tou pictures.
    receive({"get_jiaoyi2|" + piece(11, 95, 4, 0, 7) + "|" + piece(12, 250, 1, 4) + "|" + piece(13, 3, 0, 2)});
    ASSERT_EQ(listing_count(), 3u);
    EXPECT_EQ(label(listing(0), 0), "邪灵武器");
    EXPECT_EQ(label(listing(0), 1), "");
    EXPECT_EQ(label(listing(0), 3), "+7");
    EXPECT_EQ(listing(0).image_in(1)->color, model::clo_sz[4]);
    EXPECT_EQ(listing(0).image_in(0)->color, model::clo_sz2[4]);
    EXPECT_EQ(listing(0).image_in(2)->sprite, "zb/wuqi_10");
    EXPECT_EQ(label(listing(1), 0), "寒螭战靴") << "the name's tier has no cap";
    EXPECT_EQ(listing(1).image_in(2)->sprite, "zb/xie_10") << "the picture's tier stops at 10";
    EXPECT_EQ(listing(2).image_in(2)->sprite, "zb/tou_1");
    EXPECT_EQ(label(buy_equipment_button), "购买");

    // A bare reply replaces the old list with an empty one, removing rows and records together.
    // Which of the two replies came also sets the button: get_jiaoyi3 turns it to withdrawing and
    // get_jiaoyi2 back to buying, even with no records.
    receive({"get_jiaoyi3"});
    EXPECT_EQ(listing_count(), 0u);
    EXPECT_THAT(equipment.list_jiaoyi_wuqi, IsEmpty());
    EXPECT_EQ(label(buy_equipment_button), "下架");
    receive({"get_jiaoyi2"});
    EXPECT_EQ(label(buy_equipment_button), "购买");
}

TEST_F(MarketTest, TheDetailShowsStatisticsPriceAndElementsAndTheButtonBuys) {
    receive({"get_jiaoyi2|" + piece(11, 95, 4, 0) + "|" + piece(12, 25, 2, 1)});
    sent();
    tap(listing(1));
    // The request carries the listing's id, 12, and not its position in the list, 1.
    EXPECT_THAT(sent(), ElementsAre(line("wuqiXq_jiaoyi|12")));
    // The parts are five statistics, the mutation, the price and the element marks. The last part
    // holds indices separated by ], so 0]3 adds the entries 0 and 3 of wx_str to the title.
    receive({"wuqiXq_jiaoyi|120|35|0|18|4|2|8800|0]3"});
    EXPECT_TRUE(shown(listing_detail_panel));
    EXPECT_EQ(label(listing_title), "裁决战戒 ID:12 " + std::string(model::wx_str[0]) + " " + std::string(model::wx_str[3]));
    const char* expected[] = {"血量:+120", "攻击:+35", "法伤:+0", "防御:+18", "速度:+4", "变异:中级分裂", "价格:8800"};
    for (std::size_t k = 0; k < 7; ++k) EXPECT_EQ(label(listing_statistics, k + 1), expected[k]) << k;
    EXPECT_TRUE(shown(buy_equipment_button));

    // Part 8 empty or absent adds no marks.
    receive({"wuqiXq_jiaoyi|1|2|3|4|5|0|10|", "wuqiXq_jiaoyi|1|2|3|4|5|99|10"});
    // The marks of the first detail must disappear, so the title is built anew for each reply
    // instead of being added to.
    EXPECT_EQ(label(listing_title), "裁决战戒 ID:12");
    EXPECT_EQ(label(listing_statistics, 6), "变异:") << "a mutation outside the table names none";

    tap(buy_equipment_button);
    // The last field tells which list the piece was picked from: 2 for the market here, and 3 when
    // the same button withdraws an own listing in the next test.
    EXPECT_THAT(sent(), ElementsAre(line("goumai_wq|12|2")));
    // The answer has no id, so the piece removed is the selected one, at index 1. The listing with
    // id 11 must be the one that stays.
    receive({"goumai_wq"});
    EXPECT_FALSE(shown(listing_detail_panel));
    EXPECT_EQ(listing_count(), 1u);
    EXPECT_EQ(equipment.list_jiaoyi_wuqi[0].id, 11);
    EXPECT_THAT(fresh_notices(), ElementsAre("购买成功"));
}

TEST_F(MarketTest, OwnListingsWithdrawAndAnAnswerAfterTheListWasReplacedIsIgnored) {
    tap(my_listings_button);
    EXPECT_THAT(sent(), ElementsAre(line("wodeshangjia")));
    receive({"get_jiaoyi3|" + piece(21, 40, 3, 2) + "|" + piece(22, 41, 3, 3)});
    tap(listing(0));
    receive({"wuqiXq_jiaoyi|1|2|3|4|5|0|500|"});
    sent();
    tap(buy_equipment_button);
    EXPECT_THAT(sent(), ElementsAre(line("goumai_wq|21|3")));
    receive({"xiajia_wq"});
    EXPECT_THAT(fresh_notices(), ElementsAre("下架成功"));
    EXPECT_EQ(equipment.list_jiaoyi_wuqi.size(), 1u);

    // The selection now lies past a shorter list: nothing is bought, removed or said.
    tap(listing(0));
    // The tap selected index 0 of a list with one piece, and this reply leaves the list with none.
    // The buy button, both answers and the late detail each have to compare the selection with the
    // new size before using it.
    receive({"get_jiaoyi2"});
    sent();
    tap(buy_equipment_button);
    receive({"goumai_wq", "xiajia_wq", "wuqiXq_jiaoyi|1|2|3|4|5|0|500|"});
    EXPECT_THAT(sent(), IsEmpty());
    EXPECT_THAT(fresh_notices(), IsEmpty());
    EXPECT_FALSE(shown(listing_detail_panel));
}

TEST_F(MarketTest, ASharedPieceFromChatShowsItsStatisticsOnlyAndCannotBeBought) {
    receive({"get_jiaoyi2|" + piece(11, 95, 4, 0)});
    receive({"chat|甲|1|777|37|4"});
    sent();
    tap(*game.globe.list_button_rizhi[1]);
    EXPECT_THAT(sent(), ElementsAre(line("wuqiXq_jiaoyi_fx|777")));
    // The answer has the same name and layout as a market detail, so the client must remember that
    // the piece came from the chat. The price 123 is in the reply but not shown, and the title has
    // neither name nor id, only the mark.
    receive({"wuqiXq_jiaoyi|9|8|7|6|5|1|123|4"});
    EXPECT_TRUE(shown(listing_detail_panel));
    EXPECT_EQ(label(listing_title), " " + std::string(model::wx_str[4]));
    EXPECT_EQ(label(listing_statistics, 1), "血量:+9");
    EXPECT_EQ(label(listing_statistics, 7), "");
    EXPECT_FALSE(shown(buy_equipment_button));

    // A listing tapped afterwards is the market's again.
    tap(listing(0));
    // Tapping the listing has to undo what the chat tap set, or this detail would also come up
    // without its name, its price and the buy button.
    receive({"wuqiXq_jiaoyi|9|8|7|6|5|1|123|"});
    EXPECT_EQ(label(listing_title), "邪灵武器 ID:11");
    EXPECT_TRUE(shown(buy_equipment_button));
}

TEST_F(MarketTest, AnUnreadableListingKeepsTheRecordsBeforeItAndTheirButtons) {
    // Reading stops at the x in the third record, so the fourth is lost too although it is well
    // formed. Records and rows must both stop at two, because a row's position is what picks its
    // record.
    receive({"get_jiaoyi2|" + piece(1, 10, 0, 0) + "|" + piece(2, 10, 0, 0) + "|3[10[x[0[0[0[0[0|" + piece(4, 10, 0, 0)});
    ASSERT_TRUE(overlay());
    EXPECT_NE(overlay()->find("get_jiaoyi2"), std::string::npos) << *overlay();
    EXPECT_EQ(equipment.list_jiaoyi_wuqi.size(), 2u);
    EXPECT_EQ(listing_count(), 2u);
    clear_overlay();
}

TEST_F(MarketTest, ItemListingsFillThirtyTwoSlotsAndBuyingChecksTheQuantity) {
    std::string many = "get_jy_wp";
    // The remainder keeps wid between 0 and 16. Offer 31 therefore has wid 14, whose name is
    // expected on the last slot, while offers 32 to 39 are stored without a slot of their own.
    for (int k = 0; k < 40; ++k) many += "|" + offer(100 + k, k % 17, k + 1, 10 * k, 7);
    receive({many});
    EXPECT_TRUE(shown(item_market_panel));
    EXPECT_EQ(items.list_wupin_jy.size(), 40u);
    EXPECT_EQ(label(slot(0)), "建造石");
    EXPECT_EQ(label(slot(31)), "七星碎片");
    EXPECT_EQ(label(slot(31), 1), "");

    // Three offers after forty: the 29 slots from 3 to 31 must be blanked, or they would go on
    // showing offers that are no longer in the list.
    receive({"get_jy_wp|" + offer(5, 7, 20, 15, 42) + "|" + offer(6, 10, 1, 900, 43) + "|" + offer(7, 0, 2, 1, 44)});
    EXPECT_EQ(label(slot(2)), "建造石");
    EXPECT_EQ(label(slot(3)), "");
    EXPECT_EQ(label(slot(31)), "");
    tap(slot(5));
    EXPECT_FALSE(shown(item_listing_panel)) << "an empty slot opens nothing";

    tap(slot(0));
    EXPECT_TRUE(shown(item_listing_panel));
    EXPECT_EQ(label(listing_item_name), "强化石");
    EXPECT_EQ(label(listing_item_description), "用来打造强化装备的宝石");
    EXPECT_EQ(label(listing_quantity_label), "20");
    EXPECT_EQ(label(listing_price_label), "15");
    sent();

    // The check compares text and not a number: an empty field and 0 are refused, but 00 passes
    // and is sent as typed. The request holds the listing's id 5, the quantity and the aid 42. A
    // typed | is refused because it would split the field in two.
    const struct {
        const char* typed;
        std::vector<std::string> sent;
        std::vector<std::string> notices;
    } cases[] = {
        {"", {}, {"设置的数量不对啊"}},
        {"0", {}, {"设置的数量不对啊"}},
        {"00", {line("goumai_wp|5|00|42")}, {}},
        {"3", {line("goumai_wp|5|3|42")}, {}},
        {"3|1", {}, {"不能包含特殊符号"}},
    };
    for (const auto& c : cases) {
        game.input(buy_quantity_field).text = c.typed;
        tap(buy_item_button);
        EXPECT_EQ(sent(), c.sent) << c.typed;
        EXPECT_EQ(fresh_notices(), c.notices) << c.typed;
    }
    receive({"goumai_wp"});
    EXPECT_FALSE(shown(item_listing_panel));
    EXPECT_FALSE(shown(item_market_panel));
    EXPECT_THAT(fresh_notices(), ElementsAre("购买成功"));
}

TEST_F(MarketTest, FruitListingsAreRowsOfTheKindShown) {
    tap(agility_fruit_button);
    EXPECT_THAT(sent(), ElementsAre(line("get_jiaoyi|1")));
    EXPECT_TRUE(chosen(agility_fruit_button)) << "the kind shown is painted";
    EXPECT_FALSE(chosen(strength_fruit_button));
    EXPECT_FALSE(chosen(intelligence_fruit_button));
    // The reply does not say which kind it lists, so the rows are named after the button tapped
    // last. Each record is quantity, price and listing id: 30[12[501 is thirty fruits at 12 under
    // id 501.
    receive({"get_jiaoyi|30[12[501|5[8[502"});
    engine::Node& rows = at(fruit_listings);
    ASSERT_EQ(rows.child_count(), 2u);
    EXPECT_EQ(label(rows.child(0), 0), "身法");
    EXPECT_EQ(label(rows.child(0), 1), "身法果实 数量:30");
    EXPECT_EQ(label(rows.child(0), 2), "身法单价:12");
    EXPECT_THAT(economy.fruit_market.list_jiaoyi_id, ElementsAre(501, 502));

    tap(intelligence_fruit_button);
    receive({"get_jiaoyi|1[1[9|2[x]"});
    ASSERT_TRUE(overlay()) << "a listing id that is no number stops the rows there";
    clear_overlay();
    EXPECT_EQ(label(rows.child(0), 1), "智慧果实 数量:1");
    // The row before the bad record stays and the two agility rows are gone. Rows and stored ids
    // must agree in number, so both hold one entry.
    EXPECT_EQ(rows.child_count(), 1u);
    EXPECT_THAT(economy.fruit_market.list_jiaoyi_id, ElementsAre(9));
    receive({"get_jiaoyi"});
    EXPECT_EQ(rows.child_count(), 0u);
}

TEST_F(MarketTest, RealmTimeShowsWhatIsLeftAndBuysTheAmountTyped) {
    tap(realm_time_button);
    EXPECT_TRUE(shown(realm_time_panel));
    EXPECT_THAT(sent(), ElementsAre(line("get_jieyu")));
    receive({"get_jieyu|3600"});
    EXPECT_EQ(label(realm_time_label), "界域时间:3600");
    // Only an empty field is stopped by the client. A 0 goes out here, unlike the quantity of an
    // item, where the client refuses it.
    tap(buy_realm_time_button);
    EXPECT_THAT(fresh_notices(), ElementsAre("不能为空"));
    game.input(realm_amount_field).text = "0";
    tap(buy_realm_time_button);
    EXPECT_THAT(sent(), ElementsAre(line("goumai_jieyu|0"))) << "the server judges the amount";
    tap(realm_time_panel);
    EXPECT_FALSE(shown(realm_time_panel));
}

TEST_F(MarketTest, APieceIsOfferedFromItsDetailAndLeavesThePage) {
    receive({"getwuqi|" + piece(7, 37, 2, 1) + "|" + piece(8, 12, 1, 0) + "|"});
    // Selects index 1, the piece with id 8. Offering, sharing and the later removal all act on
    // this selection.
    heroes.equipment.ask_detail(1);
    receive({"wuqiXq|1|2|3|4|5|0||0"});
    sent();
    for (const char* typed : {"", "0"}) {
        game.input(heroes::sale_price_field).text = typed;
        tap(heroes::list_for_sale_button);
        EXPECT_THAT(fresh_notices(), ElementsAre("设置的价格不对啊")) << typed;
    }
    game.input(heroes::sale_price_field).text = "1500";
    tap(heroes::list_for_sale_button);
    tap(heroes::share_button);
    // Offering only sends the request. The piece stays selected until the server answers, so the
    // share that follows still names id 8.
    EXPECT_THAT(sent(), ElementsAre(line("shangjia|8|1500"), line("fenxiang|8")));
    receive({"shangjia"});
    EXPECT_THAT(fresh_notices(), ElementsAre("上架成功"));
    EXPECT_FALSE(shown(heroes::equipment_detail_panel));
    ASSERT_EQ(heroes.equipment.list_wuqi.size(), 1u);
    EXPECT_EQ(heroes.equipment.list_wuqi[0].id, 7);

    // The selection lies past the list now: a second answer removes nothing.
    receive({"shangjia"});
    // The selection is still index 1 while one piece is left, at index 0. Without a check against
    // the size, the repeated answer would erase past the end.
    EXPECT_EQ(heroes.equipment.list_wuqi.size(), 1u);
    EXPECT_THAT(fresh_notices(), IsEmpty());
}

TEST_F(MarketTest, AStackIsOfferedFromItsDetailAndEveryCopyOfItTakesTheNewCounts) {
    // The first and third records are the same stack, id 3, and the second is another one, id 4,
    // that must keep its count.
    receive({"get_wupin|" + record({3, 7, 25, 0, 0, 0}) + "|" + record({4, 10, 2, 0, 0, 0}) + "|" +
             record({3, 7, 25, 0, 0, 0})});
    sent();
    tap(*game.list_button_wupin[0]);
    const struct {
        const char* price;
        const char* quantity;
        std::vector<std::string> sent;
        std::vector<std::string> notices;
    } cases[] = {
        {"", "5", {}, {"物品单价不能为空啊!"}},
        {"", "", {}, {"物品单价不能为空啊!"}},
        {"12", "", {}, {"物品数量不能为空啊!"}},
        {"12", "5", {line("wp_shangjia|3|12|5")}, {}},
    };
    // The price is checked before the quantity, so two empty fields raise the price notice alone.
    // The accepted request lists id, price and quantity, in that order.
    for (const auto& c : cases) {
        game.input(heroes::item_price_field).text = c.price;
        game.input(heroes::item_quantity_field).text = c.quantity;
        tap(heroes::list_item_button);
        EXPECT_EQ(sent(), c.sent) << c.price << "/" << c.quantity;
        EXPECT_EQ(fresh_notices(), c.notices) << c.price << "/" << c.quantity;
    }
    // The answer carries the new count, 20, and the offered amount, 5, but no price. The 12 the
    // stacks take must therefore come from what the client already holds.
    receive({"wp_shangjia|20|5"});
    EXPECT_THAT(fresh_notices(), ElementsAre("上架成功"));
    for (std::size_t k : {0u, 2u}) {
        const model::wupin& stack = heroes.backpack.list_wupin[k];
        EXPECT_EQ(stack.count, 20);
        EXPECT_EQ(stack.jcount, 5);
        EXPECT_EQ(stack.jiage, 12);
    }
    EXPECT_EQ(heroes.backpack.list_wupin[1].count, 2);
    EXPECT_EQ(label(heroes::item_count_label), "20");
    EXPECT_EQ(label(heroes::item_offered_label), "5");
    EXPECT_EQ(label(heroes::item_price_label), "12");
    // The slot in the backpack is redrawn as well as the open detail, so its count moves from 25
    // to 20.
    EXPECT_EQ(label(*game.list_button_wupin[0], 1), "X20");
}

TEST_F(MarketTest, FruitsAreOfferedAtThePriceInTheirField) {
    receive({"get_beibao|40|0|25|100|9"});
    // The third value of the reply, 25, is put into the price field. The test never types a price,
    // so the 25 in the final request comes from there.
    EXPECT_EQ(game.input(heroes::fruit_price_field).text, "25");
    for (const char* typed : {"", "0"}) {
        game.input(heroes::fruit_quantity_field).text = typed;
        tap(heroes::list_fruit_button);
        EXPECT_THAT(fresh_notices(), ElementsAre("数量不能为0")) << typed;
    }
    // The two refused quantities must send nothing at all, not merely raise the notice.
    EXPECT_THAT(sent(), IsEmpty());
    game.input(heroes::fruit_quantity_field).text = "10";
    tap(heroes::list_fruit_button);
    EXPECT_THAT(sent(), ElementsAre(line("shangjia_guoshi|0|10|25")));
}

}  // namespace
}  // namespace pq::economy
