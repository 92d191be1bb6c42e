// The comparison of a new treasure with the one worn: the cards, the arrows, the effects,
// the keep rule, the shake that shows the panel, and replies that cannot be read.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "chest/keep_rule.hpp"
#include "chest_fixture.hpp"
#include "model/decode_error.hpp"
#include "model/treasure_item.hpp"

namespace pq::chest::test {
namespace {

constexpr std::string_view up = Comparison::up_arrow;
constexpr std::string_view down = Comparison::down_arrow;

std::string with(std::string_view caption, std::string_view arrow) { return std::string(caption) + std::string(arrow); }

TEST_F(ChestTest, TheNewCardShowsAnArrowPerStatisticAndBothCardsTheirEffects) {
    // New: speed 10 (equal), health 200 (above), attack 30 (below), spell damage and defence equal.
    receive({"kai_baoxiang2|3[2[15[10[200[30[5[7^0[[63]2[1[9[10[100[40[5[7^15"});
    EXPECT_TRUE(shown(comparison_panel));
    const std::string fresh[] = {"[传奇] [坤] Lv:15", "速度:10",       with("血量:200", up), with("攻击:30", down),
                                 "法伤:5",            "防御:7",        "攻击增加:1%",        "",
                                 "反击增加:8%",        "",              ""};
    for (std::size_t k = 0; k < std::size(fresh); ++k) EXPECT_EQ(label(new_item_card, k + 1), fresh[k]) << "label " << k + 1;
    const std::string worn[] = {"[勇者] [乾] Lv:9", "速度:10", "血量:100", "攻击:40", "法伤:5", "防御:7", "速度增加:8%",
                                "",                 "",        "",         ""};
    for (std::size_t k = 0; k < std::size(worn); ++k) EXPECT_EQ(label(worn_item_card, k + 1), worn[k]) << "label " << k + 1;
}

TEST_F(ChestTest, WithNothingWornEveryStatisticGoesUpAndTheWornCardIsBlank) {
    receive({"kai_baoxiang2|1[1[2[1[1[1[1[1^1[2[3[4[5[6]3[3[3[9[9[9[9[9^1"});
    receive({"kai_baoxiang2|8[8[99[0[0[0[0[0^]"});
    EXPECT_EQ(label(new_item_card, 1), "[圣人] [兑] Lv:99");
    for (std::size_t k = 2; k <= 6; ++k) EXPECT_THAT(label(new_item_card, k), ::testing::EndsWith(std::string(up)));
    for (std::size_t k = 7; k <= 11; ++k) EXPECT_EQ(label(new_item_card, k), "");  // the sixth effect had no place
    for (std::size_t k = 1; k <= 11; ++k) EXPECT_EQ(label(worn_item_card, k), "") << "label " << k;
}

TEST(ComparisonArrow, BelowEqualAboveAndNothingWorn) {
    EXPECT_EQ(Comparison::arrow(4, 5), Comparison::down_arrow);
    EXPECT_EQ(Comparison::arrow(5, 5), "");
    EXPECT_EQ(Comparison::arrow(6, 5), Comparison::up_arrow);
    EXPECT_EQ(Comparison::arrow(-2147483647 - 1, std::nullopt), Comparison::up_arrow);
}

TEST(KeepRule, AnEffectIsWorthKeepingFromItsCategorysThreshold) {
    const Thresholds eights{8, 8, 8, 8, 8, 8, 8, 8};
    const Thresholds mixed{8, 3, 8, 8, 8, 1, 8, 8};  // speed from step 3, damage reduction from step 1
    const struct {
        const char* effects;
        const Thresholds& thresholds;
        bool keep;
    } cases[] = {
        {"7", eights, true},    {"15", eights, true},   {"63", eights, true},  // every step 8
        {"6", eights, false},   {"62", eights, false},  {"", eights, false},   {"[[", eights, false},
        {"64", eights, false},  {"200", eights, false}, {"-1", eights, false},  // no category
        {"0[[7", eights, true}, {"10", mixed, true},    {"9", mixed, false},    {"40", mixed, true},
        {"47", mixed, true},    {"38", mixed, false},
    };
    for (const auto& c : cases) {
        const model::TreasureItem item = model::decode_treasure(std::string("1[1[1[0[0[0[0[0^") + c.effects);
        EXPECT_EQ(worth_keeping(item, c.thresholds), c.keep) << "effects " << c.effects;
    }
}

TEST_F(ChestTest, TheShakeEndsInTheComparisonPanel) {
    const engine::Vec2 rest = at(chest_button).position;
    receive({"kai_baoxiang|1[1[1[5[5[5[5[5^7]1[1[1[5[5[5[5[5^"});
    EXPECT_FALSE(shown(comparison_panel));
    frames(49);
    EXPECT_FALSE(shown(comparison_panel));
    frames(1);
    EXPECT_TRUE(shown(comparison_panel));
    frames(1);
    EXPECT_EQ(at(chest_button).position, rest);
}

TEST_F(ChestTest, ARepliedEquipClosesThePanelAndATapOutsideToo) {
    receive({"kai_baoxiang2|1[1[1[5[5[5[5[5^]"});
    receive({"zhuangbei2"});
    EXPECT_FALSE(shown(comparison_panel));
    receive({"kai_baoxiang2|1[1[1[5[5[5[5[5^]"});
    tap(comparison_panel);
    EXPECT_FALSE(shown(comparison_panel));
}

TEST_F(ChestTest, AComparisonThatCannotBeReadDrawsNothingAndTheNextOneDoes) {
    const char* unreadable[] = {
        "kai_baoxiang|1[1[1[5[5[5[5[5^7",             // no worn item after ']'
        "kai_baoxiang|1[1[1[5[5[5[5[5]",              // no effects after '^'
        "kai_baoxiang|1[1[1[5[5[5[5^]",               // a statistic missing
        "kai_baoxiang|1[1[1[5[5[x[5[5^]",             // a statistic that is no number
        "kai_baoxiang|1[1[1[5[5[5[5[5^x]",            // an effect that is no number
        "kai_baoxiang|9[1[1[5[5[5[5[5^]",             // a quality outside its table
        "kai_baoxiang|1[0[1[5[5[5[5[5^]",             // a trigram outside its table
        "kai_baoxiang|1[1[1[5[5[5[5[5^]1[1[1[5^",     // a worn item short of fields
        "kai_baoxiang|1[1[1[5[5[5[5[5^]1[12[1[5[5[5[5[5^",  // a worn trigram outside its table
        "kai_baoxiang",
    };
    receive({"kai_baoxiang2|2[2[2[2[2[2[2[2^2]"});
    for (const char* reply : unreadable) {
        SCOPED_TRACE(reply);
        receive({reply});
        EXPECT_TRUE(overlay().has_value());
        clear_overlay();
        EXPECT_EQ(label(new_item_card, 1), "[勇者] [坤] Lv:2");
        EXPECT_EQ(label(new_item_card, 7), "攻击增加:3%");
        EXPECT_EQ(countdowns.bx_djs, 0);
    }
    receive({"kai_baoxiang2|1[1[1[5[5[5[5[5^64[[-1[7]"});  // numbers without a name: blank, no overlay
    EXPECT_FALSE(overlay().has_value());
    EXPECT_EQ(label(new_item_card, 1), "[普通] [乾] Lv:1");
    EXPECT_EQ(label(new_item_card, 7), "");
    EXPECT_EQ(label(new_item_card, 10), "攻击增加:8%");
}

}  // namespace
}  // namespace pq::chest::test
