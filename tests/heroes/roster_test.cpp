// The roster: its rows, the formation marks, a hero's detail, lining up and converting.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/feature_fixture.hpp"
#include "heroes/ids.hpp"

namespace pq::heroes {
namespace {

using ::testing::ElementsAre;
using app::test_support::line;

// Loads rosters through get_juese and checks the rows, the detail card and the requests sent from
// them. A row stands for the hero at the same position in the list, while requests and formation
// marks use the hero's identifier, the third number of its entry. The tests use different numbers
// for positions and identifiers, so mixing them up shows.
class RosterTest : public app::test_support::FeatureTest {
protected:
    engine::Node& row(std::size_t k) { return *game.list_button_juese.at(k); }
    engine::Node& line_up_button(std::size_t k) { return *row(k).button_node_in(2); }
};

TEST_F(RosterTest, EachHeroGetsARowWithPortraitNameElementAndStarsAndTheRestAreHidden) {
    // The second number is a grade counted from 0, so 2 draws three stars and 0 draws one. The
    // first picks the name and the portrait, as in js3.
    receive({"get_juese|3[2[77|8[0[78|5[1[79"});
    EXPECT_EQ(heroes.roster.list_juese.size(), 3u);
    EXPECT_EQ(label(row(0), 0), "韩电");
    EXPECT_EQ(label(row(0), 1), "职业:电");
    EXPECT_EQ(label(row(0), 2), "☆☆☆");
    EXPECT_EQ(row(0).image_in(1)->sprite, "js3");
    EXPECT_EQ(label(row(1), 0), "风影 SSR");
    EXPECT_EQ(label(row(1), 2), "☆");
    EXPECT_TRUE(shown(row(2)));
    EXPECT_FALSE(shown(row(3)));

    // A shorter roster hides the rows it no longer fills.
    receive({"get_juese|3[2[77"});
    EXPECT_TRUE(shown(row(0)));
    EXPECT_FALSE(shown(row(1)));
    // No entries is a valid, empty roster: the last row shown is hidden too.
    receive({"get_juese"});
    EXPECT_FALSE(shown(row(0)));
}

TEST_F(RosterTest, ARosterLongerThanTheRowsFillsEveryRowAndKeepsTheRest) {
    // There are 40 rows, so row 39 is the last and five heroes have none; the list still holds all
    // 45.
    std::string listing = "get_juese";
    for (int k = 0; k < 45; ++k) listing += "|0[0[" + std::to_string(100 + k);
    receive({listing});
    EXPECT_EQ(heroes.roster.list_juese.size(), 45u);
    EXPECT_TRUE(shown(row(39)));
    EXPECT_FALSE(overlay());
}

TEST_F(RosterTest, FormationMarksFollowTheTwoIdentifiers) {
    receive({"get_juese|0[0[11|1[0[12|2[0[13"});
    const struct {
        const char* reply;
        std::vector<std::string> marks;
    } cases[] = {
        {"shangzheng|12|13", {"上阵", "一阵", "二阵"}},
        {"shangzheng|-1|-1", {"上阵", "上阵", "上阵"}},
        {"shangzheng|11|11", {"一阵", "上阵", "上阵"}},
        {"shangzheng|-1|11", {"二阵", "上阵", "上阵"}},
    };
    for (const auto& c : cases) {
        receive({c.reply});
        EXPECT_THAT((std::vector<std::string>{label(row(0), 4), label(row(1), 4), label(row(2), 4)}),
                    ::testing::ElementsAreArray(c.marks))
            << c.reply;
    }
}

TEST_F(RosterTest, TheDetailShowsWhatTheStarsAdd) {
    // With n = grade + 1 stars the bonus is 1 + 2 + ... + n, that is n(n+1)/2: grade 3 gives 4*5/2
    // = 10, and grade -1 gives 0. The largest grade makes n = 2147483648 and the bonus
    // 2305843010287435776, which needs 64-bit arithmetic from the + 1 onwards.
    const struct {
        const char* hero;
        const char* bonus;
        const char* skill;
        const char* stars;
    } cases[] = {
        {"4[0[21", "五属性增加:1%", "此角色攻击:1%*1", "☆"},
        {"0[3[22", "五属性增加:10%", "此角色风系伤害:+10%*10", "☆☆☆☆"},
        {"12[-1[23", "五属性增加:0%", "风喜0", ""},
        // The highest grade the wire can carry does not overflow the bonus.
        {"9[2147483647[24", "五属性增加:2305843010287435776%", "此角色免伤:1%2305843010287435776", nullptr},
    };
    for (const auto& c : cases) {
        receive({std::string("get_juese|") + c.hero});
        tap(row(0));
        EXPECT_TRUE(shown(hero_detail_panel)) << c.hero;
        EXPECT_EQ(label(star_bonus_label), c.bonus);
        EXPECT_EQ(label(hero_skill_label), c.skill);
        // The largest grade has no expected stars, as its string would be over two billion long.
        if (c.stars) {
            EXPECT_EQ(label(hero_detail_card, 1), c.stars);
        }
        const std::string hero = c.hero;
        EXPECT_EQ(at(hero_detail_card).image_in(2)->sprite, "js" + hero.substr(0, hero.find('[')));
        tap(hero_detail_panel);
        EXPECT_FALSE(shown(hero_detail_panel));
    }
}

TEST_F(RosterTest, LiningUpSendsTheHeroOfTheRowAndRowsBeyondTheRosterDoNothing) {
    receive({"get_juese|0[0[11|1[0[12"});
    const int clicks = sound.clicks;
    tap(line_up_button(1));
    // With two heroes loaded, row 2 is the first without one, so neither its button nor row 5 may
    // send or open anything.
    tap(line_up_button(2));
    tap(row(5));
    EXPECT_THAT(sent(), ElementsAre(line("shangzheng|12")));
    EXPECT_FALSE(shown(hero_detail_panel));
    EXPECT_EQ(sound.clicks, clicks + 3) << "every tap clicks, even one that does nothing";
}

TEST_F(RosterTest, ConversionIsAskedFromTheDetailAndItsOutcomeClosesIt) {
    receive({"get_juese|0[0[11|1[2[12"});
    tap(row(1));
    tap(convert_button);
    EXPECT_EQ(label(confirm_title), "转换角色");
    tap(confirm_button);
    EXPECT_THAT(sent(), ElementsAre(line("zhuanhuang_send|12")));

    // Just a lower-case s means failure; S, an empty field and other text count as success.
    const struct {
        const char* reply;
        const char* notice;
    } outcomes[] = {
        {"zhuanhuang_send|s", "转换失败"},
        {"zhuanhuang_send|S", "转换成功"},
        {"zhuanhuang_send|", "转换成功"},
        {"zhuanhuang_send|ok", "转换成功"},
    };
    for (const auto& outcome : outcomes) {
        // Each outcome closes the detail, so it is opened again for the next one.
        tap(row(1));
        receive({outcome.reply});
        EXPECT_FALSE(shown(hero_detail_panel)) << outcome.reply;
        EXPECT_EQ(notices().back(), outcome.notice) << outcome.reply;
    }
}

}  // namespace
}  // namespace pq::heroes
