/*
 * Checks how equipment and hero records turn into names, star strings, elements and picture keys,
 * and how table lookups handle an index outside the table. Each equipment case passes one piece to
 * both the name and the picture function, because either can come back empty while the other does
 * not. Hero cases start from decoded wire text or from single fields set to extreme values.
 */
#include "model/record_display.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "model/globe.hpp"
#include "model/record_decoding.hpp"
#include "model/table_entry.hpp"

namespace pq::model {
namespace {

TEST(EquipmentDisplay, LevelPicksPrefixAndPictureTier) {
    struct Case {
        int level;
        int wid;
        std::optional<std::string> name;
        std::optional<std::string> picture;
    };
    // The tier is level / 10, and wid picks the kind of piece. Level 95 gives 9, so prefix entry 9
    // and picture tier 9 + 1 = 10. Level 279 gives 27, the last of the 28 prefixes; 280 has no
    // prefix left but keeps its capped picture.
    const std::vector<Case> cases = {
        {25, 0, "裁决武器", "zb/wuqi_3"},
        {9, 4, std::string(globe::wuqi_name1_sz[0]) + "战靴", "zb/xie_1"},
        {95, 1, std::string(globe::wuqi_name1_sz[9]) + "战戒", "zb/jie_10"},
        // Past tier 10 the picture stays at 10 while the prefix keeps climbing.
        {120, 3, std::string(globe::wuqi_name1_sz[12]) + "战甲", "zb/yifu_10"},
        {279, 2, std::string(globe::wuqi_name1_sz[27]) + "战盔", "zb/tou_10"},
        {280, 2, std::nullopt, "zb/tou_10"},
        // Integer division truncates: -9 is still in the first tier, -10 below it.
        {-9, 0, std::string(globe::wuqi_name1_sz[0]) + "武器", "zb/wuqi_1"},
        {-10, 0, std::nullopt, std::nullopt},
        {25, 5, std::nullopt, std::nullopt},
        {25, -1, std::nullopt, std::nullopt},
        {INT_MIN, INT_MIN, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " wid " + std::to_string(c.wid));
        const wuqi piece{.level = c.level, .wid = c.wid};
        EXPECT_EQ(wuqi_display_name(piece), c.name);
        EXPECT_EQ(wuqi_picture(piece), c.picture);
    }
}

TEST(HeroDisplay, StarsElementAndPortraitOfADecodedHero) {
    const juese hero = decode_juese("3[2[77");
    EXPECT_EQ(juese_stars(hero), "☆☆☆");
    EXPECT_EQ(juese_element(hero), "电");
    EXPECT_EQ(juese_portrait(hero), "js3");
}

TEST(HeroDisplay, OutOfRangeGradesAndKindsShowNothingOrTheCap) {
    // A negative grade gives an empty string, not an error. The second argument caps the count, so
    // INT_MAX with a cap of 4 gives four stars and a cap of -3 gives none.
    EXPECT_EQ(juese_stars(juese{.xingxing = -1}), "");
    EXPECT_EQ(juese_stars(juese{.xingxing = INT_MIN}), "");
    EXPECT_EQ(juese_stars(juese{.xingxing = INT_MAX}, 4), "☆☆☆☆");
    EXPECT_EQ(juese_stars(juese{.xingxing = 5}, -3), "");

    // A large jid still finds an element, while negative ones give no value instead of wrapping
    // round to one.
    EXPECT_EQ(juese_element(juese{.jid = 26}), "雷");
    EXPECT_EQ(juese_element(juese{.jid = -1}), std::nullopt);
    EXPECT_EQ(juese_element(juese{.jid = -6}), std::nullopt);
}

TEST(TableEntry, GivesNothingOutsideTheTable) {
    EXPECT_EQ(table_entry(globe::xianjian_sz, -1), nullptr);
    EXPECT_EQ(table_entry(globe::xianjian_sz, 5), nullptr);
    // The low 32 bits of 1LL << 40 are all zero, so an index narrowed to 32 bits before the check
    // would become 0 and return the first entry.
    EXPECT_EQ(table_entry(globe::xianjian_sz, 1LL << 40), nullptr);
    // ASSERT ends the test here on null, before the next line dereferences the pointer.
    ASSERT_NE(table_entry(globe::xianjian_sz, 4), nullptr);
    EXPECT_EQ(*table_entry(globe::xianjian_sz, 4), "纯钧剑");

    // Selections into the controller's lists use the same check and may edit in place.
    std::vector<wupin> backpack(2);
    EXPECT_EQ(table_entry(backpack, 2), nullptr);
    table_entry(backpack, 1)->count = 7;
    EXPECT_EQ(backpack[1].count, 7);
    std::vector<wupin> empty;
    EXPECT_EQ(table_entry(empty, 0), nullptr);
}

}  // namespace
}  // namespace pq::model
