// The attribute sheet, the profession, the bonus panel and the level bar.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/feature_fixture.hpp"
#include "heroes/ids.hpp"

namespace pq::heroes {
namespace {

using ::testing::ElementsAre;
using app::test_support::line;

class AttributesTest : public app::test_support::FeatureTest {
protected:
    // Reads the labels by position, so a test can compare the whole sheet, or a range of it, in
    // one matcher.
    std::vector<std::string> sheet() {
        std::vector<std::string> labels;
        for (std::size_t k = 0; k < 19; ++k) labels.push_back(label(attribute_sheet, k));
        return labels;
    }
};

// Eighteen values for nineteen labels: the first fourteen fill labels 0 to 13, label 14 has a
// fixed text, and the last four fill labels 15 to 18.
constexpr const char* full_sheet =
    "get_shuxing|小明|35|12500|820|310|640|12.5%|150.0%|20|18|15|230|剩余点数:5|3100/5200|1|0|2|3";

TEST_F(AttributesTest, ACompleteSheetFillsAllNineteenLabels) {
    tap(attributes_button);
    EXPECT_TRUE(shown(attribute_panel));
    EXPECT_THAT(sent(), ElementsAre(line("get_shuxing")));
    receive({full_sheet});
    EXPECT_THAT(sheet(), ElementsAre("小明", "等级:35", "生命:12500", "攻击:820", "防御:310", "法伤:640", "暴击:12.5%",
                                     "爆伤:150.0%", "力量:20", "身法:18", "智慧:15", "速度:230", "剩余点数:5",
                                     "经验:3100/5200", "点击切换", "分裂:1", "法列:0", "毒素:2", "流血:3"));
    EXPECT_EQ(heroes.attribute_sheet.int_shuxing, 0);
    tap(attribute_panel);
    EXPECT_FALSE(shown(attribute_panel));
}

TEST_F(AttributesTest, AShortSheetFillsWhatItCarriesAndLeavesTheRest) {
    // The full sheet comes first so that labels the short reply does not reach have a known text
    // to keep.
    receive({full_sheet});
    receive({"get_shuxing|阿强|7|100|10|5|1|1%|2%|3"});
    const std::vector<std::string> labels = sheet();
    EXPECT_THAT(std::vector<std::string>(labels.begin(), labels.begin() + 6),
                ElementsAre("阿强", "等级:7", "生命:100", "攻击:10", "防御:5", "法伤:640"));
    EXPECT_EQ(labels[14], "点击切换");
    EXPECT_THAT(std::vector<std::string>(labels.begin() + 15, labels.end()),
                ElementsAre("分裂:1", "法列:0", "毒素:2", "流血:3"));
    // Asserted before the overlay's text is read through it. The report has to name the reply that
    // was too short.
    ASSERT_TRUE(overlay()) << "the missing parts are reported";
    EXPECT_NE(overlay()->find("get_shuxing"), std::string::npos);
}

TEST_F(AttributesTest, ThePetsSheetIsHeadedAndTheSwitchAsksForTheOther) {
    tap(hero_pet_switch);
    // Written out in full because the request has an empty part after its command.
    EXPECT_THAT(sent(), ElementsAre("qiehuan_shuxing||s1|s2"));
    receive({"get_chongwu|小白|30|9800|600|250|420|8.0%|120.0%|10|12|9|180|剩余点数:2|800/4000|0|1|0|0"});
    // int_shuxing follows the sheet that arrives: 1 after the pet's, and back to 0 after the
    // hero's below, which comes without another tap.
    EXPECT_EQ(heroes.attribute_sheet.int_shuxing, 1);
    // The first label shows this text and not the name 小白 from the reply; the level still comes
    // from the second value.
    EXPECT_EQ(label(attribute_sheet, 0), "一阵");
    EXPECT_EQ(label(attribute_sheet, 1), "等级:30");
    receive({full_sheet});
    EXPECT_EQ(heroes.attribute_sheet.int_shuxing, 0);
}

TEST_F(AttributesTest, TheProfessionLabelNamesOneOfTheFourAndIgnoresOthers) {
    // The order matters: 4 and -1 come right after 0, so the label must still show 风 from that
    // reply. Only 0 to 3 name a profession.
    const struct {
        const char* reply;
        const char* shown;
    } cases[] = {
        {"genggai_zhiye|2", "当前职业:雷"},
        {"genggai_zhiye|0", "当前职业:风"},
        {"genggai_zhiye|4", "当前职业:风"},
        {"genggai_zhiye|-1", "当前职业:风"},
        {"genggai_zhiye|3", "当前职业:电"},
    };
    for (const auto& c : cases) {
        receive({c.reply});
        EXPECT_EQ(label(profession_label), c.shown) << c.reply;
    }
    // A number outside the four is dropped silently, not reported as a bad reply.
    EXPECT_FALSE(overlay());
}

TEST_F(AttributesTest, TheBonusPanelAsksByTabAndShowsHalfTheValue) {
    tap(bonus_panel_button);
    EXPECT_TRUE(shown(bonus_panel));
    tap(pet_bonus_tab);
    tap(raise_bonus_button);
    tap(hero_bonus_tab);
    // Opening the panel asks for the hero's bonus (0) and the pet tab for the pet's (1). The raise
    // then carries the tab chosen at that moment, so 1, and going back to the hero tab asks for 0
    // again.
    EXPECT_THAT(sent(), ElementsAre(line("get_add_sanwei|0"), line("get_add_sanwei|1"), line("send_tisheng|1"),
                                    line("get_add_sanwei|0")));
    EXPECT_EQ(heroes.bonus_panel.sanweia_int, 0);
    // The chosen tab is dark with a light caption.
    EXPECT_LT(at(hero_bonus_tab).image_in(0)->color.r, at(pet_bonus_tab).image_in(0)->color.r);

    // The label halves the value and drops needless decimals: 20 gives 10, while 7.3 gives 3.65.
    const struct {
        const char* value;
        const char* shown;
    } cases[] = {{"5", "2.5"}, {"20", "10"}, {"0.5", "0.25"}, {"0", "0"}, {"7.3", "3.65"}};
    for (const auto& c : cases) {
        receive({std::string("get_add_sanwei|") + c.value});
        EXPECT_EQ(label(bonus_label), std::string("当前三维和速度加成:") + c.shown + "%") << c.value;
    }
    tap(bonus_panel);
    EXPECT_FALSE(shown(bonus_panel));
}

TEST_F(AttributesTest, TheLevelBarShowsLevelAndExperienceAndFillsWithinItsBounds) {
    // The reply holds the level, the experience needed and the experience held, and the label
    // swaps the last two. The fill is held divided by needed: 25/100 is 0.25, 250/100 stops at 1,
    // and 0/0 must give an empty bar, not a NaN.
    const struct {
        const char* reply;
        const char* label;
        float fill;
    } cases[] = {
        {"now_jy|1|100|25", "Lv:1 25/100", 0.25f},
        {"now_jy|35|5200|0", "Lv:35 0/5200", 0.0f},
        {"now_jy|9|100|250", "Lv:9 250/100", 1.0f},
        {"now_jy|130|0|0", "Lv:130 0/0", 0.0f},
    };
    for (const auto& c : cases) {
        receive({c.reply});
        EXPECT_EQ(label(level_label), c.label) << c.reply;
        EXPECT_FLOAT_EQ(at(experience_fill).image_in(0)->fill_amount, c.fill) << c.reply;
    }
}

}  // namespace
}  // namespace pq::heroes
