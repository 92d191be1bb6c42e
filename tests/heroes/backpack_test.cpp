// The backpack: its rows, a stack's detail, the count updates, the fruit panel and the
// search; and the listing that asks for the equipment.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/feature_fixture.hpp"
#include "heroes/ids.hpp"

namespace pq::heroes {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using app::test_support::line;

/// A stack as the wire carries it: id, wid, count, bangding, jcount, jiage.
std::string stack(int id, int wid, int count, int bangding, int jcount = 0, int jiage = 0) {
    std::string text;
    // Only the first field finds the text empty, so no "[" leads: stack(1, 7, 25, 1) gives
    // 1[7[25[1[0[0.
    for (int field : {id, wid, count, bangding, jcount, jiage}) text += (text.empty() ? "" : "[") + std::to_string(field);
    return text;
}

class BackpackTest : public app::test_support::FeatureTest {
protected:
    engine::Node& row(std::size_t k) { return *game.list_button_wupin.at(k); }
    Backpack& backpack = heroes.backpack;
};

TEST_F(BackpackTest, TheListingDrawsItsRowsAndAsksForTheEquipment) {
    receive({"get_wupin|" + stack(1, 7, 25, 1) + "|" + stack(2, 10, 0, 0)});
    EXPECT_THAT(sent(), ElementsAre(line("get_wuqi")));
    EXPECT_EQ(label(row(0), 0), "强化石");
    EXPECT_EQ(label(row(0), 1), "X25");
    EXPECT_EQ(label(row(1), 0), "宝箱");
    EXPECT_EQ(label(row(1), 1), "X0");
    EXPECT_EQ(label(row(2), 0), "");
    EXPECT_EQ(label(row(2), 1), "");
    // The third label is blank both for a stack whose bangding is 1 and for a row with no stack.
    for (std::size_t k : {0u, 2u}) EXPECT_EQ(label(row(k), 2), "");
}

TEST_F(BackpackTest, FortyStacksDrawTheFirstThirtyTwoAndEmptyRowsOpenNothing) {
    std::string listing = "get_wupin";
    // The fields vary with k so that row 31 can be recognised: kind 31 % 17 = 14, count 31,
    // bangding 1, 31 % 3 = 1 offered, price 310.
    for (int k = 0; k < 40; ++k) listing += "|" + stack(100 + k, k % 17, k, k % 2, k % 3, 10 * k);
    receive({listing});
    // The list keeps all forty stacks although only 32 get a row.
    EXPECT_EQ(backpack.list_wupin.size(), 40u);
    EXPECT_EQ(label(row(31), 1), "X31");

    tap(row(31));
    EXPECT_TRUE(shown(item_detail_panel));
    EXPECT_EQ(backpack.int_wupin, 31);
    EXPECT_EQ(label(item_name_label), "七星碎片");
    EXPECT_EQ(label(item_description_label), "打造仙剑的神器");
    EXPECT_EQ(label(item_count_label), "31");
    EXPECT_EQ(label(item_offered_label), "1");
    EXPECT_EQ(label(item_price_label), "310");
    EXPECT_FALSE(shown(item_tradable_mark));
    tap(item_detail_panel);

    // A new listing replaces the old one, so rows 1 and up no longer have a stack. This stack has
    // bangding 0 and therefore shows the tradable mark.
    receive({"get_wupin|" + stack(1, 7, 25, 0)});
    tap(row(0));
    EXPECT_TRUE(shown(item_tradable_mark));
    tap(item_detail_panel);
    const int clicks = sound.clicks;
    tap(row(5));
    EXPECT_FALSE(shown(item_detail_panel));
    // Still the 0 from the tap on row 0: an empty row plays its click but must not move the
    // selection to an index outside the list.
    EXPECT_EQ(backpack.int_wupin, 0);
    EXPECT_EQ(sound.clicks, clicks + 1);
}

TEST_F(BackpackTest, CountUpdatesSetTheMatchingStacksAndNeverAddOne) {
    receive({"get_wupin|" + stack(1, 10, 5, 0) + "|" + stack(2, 10, 7, 1) + "|" + stack(3, 7, 1, 0)});
    // The parts are kind, bangding and the new count. Both have to match, so the first stack goes
    // from 5 to 4 and the bound stack of the same kind keeps its 7.
    receive({"wupin_jian|10|0|4"});
    EXPECT_EQ(backpack.list_wupin[0].count, 4);
    EXPECT_EQ(backpack.list_wupin[1].count, 7);
    EXPECT_EQ(label(chest_count_label), "7") << "the last chest stack's count";
    EXPECT_EQ(label(row(0), 1), "X4");

    receive({"wupin_add2|3|0|9"});
    EXPECT_EQ(backpack.list_wupin.size(), 3u) << "a kind the player does not hold changes nothing";
    // Counts are set, not added: kind 7 goes from 1 to 2, not to 3. The second form also carries
    // jcount as its last part.
    receive({"wupin_add2|7|0|2", "wupin_jian2|10|1|0|3"});
    EXPECT_EQ(backpack.list_wupin[2].count, 2);
    EXPECT_EQ(backpack.list_wupin[1].count, 0);
    EXPECT_EQ(backpack.list_wupin[1].jcount, 3);
    EXPECT_EQ(label(chest_count_label), "0");
    EXPECT_EQ(label(row(1), 1), "X0");

    // Unlike the updates above, wupin_add brings a whole stack and appends it, here as the fourth
    // row.
    receive({"wupin_add|" + stack(4, 16, 1, 1)});
    EXPECT_EQ(label(row(3), 0), "银箱");
    EXPECT_EQ(backpack.ret_wp_sz(16), 1);
    EXPECT_EQ(backpack.ret_wp_sz(5), 0);
}

TEST_F(BackpackTest, TheFruitPanelSaysWhatTheNextRaiseNeeds) {
    // The parts are count, number offered, price, strength and a counter; the next raise needs the
    // counter plus one, so 4 gives 5 fruits.
    receive({"get_beibao|12|3|50|120|4"});
    EXPECT_EQ(label(fruit_count_label), "力量果实 数量:12 上架数量:3");
    EXPECT_EQ(label(fruit_hint_label), "当前力量:120,提升力量需要5颗力量果实,点击使用即可.");
    EXPECT_EQ(game.input(fruit_price_field).text, "50");
    // One more than the largest 32-bit int, so the sum must be made in a wider type. The price
    // part is empty here.
    receive({"get_beibao|0|0||0|2147483647"});
    EXPECT_EQ(label(fruit_hint_label), "当前力量:0,提升力量需要2147483648颗力量果实,点击使用即可.");

    tap(eat_fruit_button);
    EXPECT_THAT(sent(), ElementsAre(line("shiyong_guoshi|0")));
}

TEST_F(BackpackTest, TheSearchNeedsANameAndTheItemsButtonOpensThePage) {
    tap(item_search_button);
    EXPECT_THAT(notices(), ElementsAre("名字不能为空啊"));
    // The semicolon makes the name unacceptable, so this tap sends nothing either; the check below
    // covers both refused searches.
    game.input(item_search_field).text = "强化;石";
    tap(item_search_button);
    EXPECT_THAT(sent(), IsEmpty());
    game.input(item_search_field).text = "强化石";
    tap(item_search_button);
    EXPECT_THAT(sent(), ElementsAre(line("wupin_ss|强化石")));

    tap(items_button);
    EXPECT_TRUE(shown(items_screen));
}

}  // namespace
}  // namespace pq::heroes
