/*
 * Pins the lengths and selected entries of the constant tables. The compile-time checks stop the
 * build when an entry is lost or added. The tests then check patterns that run across a table or
 * between two tables, so an entry that has moved shows up even though the length still fits.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "model/controller_tables.hpp"
#include "model/globe.hpp"

namespace pq::model {
namespace {

// Tables with matching entries are checked together, so one cannot grow without the other.
static_assert(globe::wuqi_name_sz.size() == 5 && globe::wuqi_pic_sz.size() == 5);
static_assert(globe::wuqi_name1_sz.size() == 28 && globe::juese_name_sz.size() == 28 &&
              globe::juese_jineng_sz.size() == 28);
static_assert(globe::bianyi_sz.size() == 17 && globe::wupin_name_sz.size() == 17 &&
              globe::wupin_shuoming_sz.size() == 17);
static_assert(globe::shenqi_name_sz.size() == 39 && globe::shenqi_shuxing_sz.size() == 39);
static_assert(globe::baoxiang_texiao_sz.size() == 64 && globe::xianjian_sz.size() == 5);

// Entries come in threes: attack, spell damage, then life with defence. Index 27 is tier 27 / 3 =
// 9 and kind 0, hence attack +1000, ten times the +100 of tier 0.
TEST(NameTables, ArtifactBonusesFollowTheirTiers) {
    const auto& lines = globe::shenqi_shuxing_sz;
    EXPECT_EQ(lines[0], "攻击+100");
    EXPECT_EQ(lines[1], "法伤+100");
    EXPECT_EQ(lines[2], "生命+500和防御+50");
    EXPECT_EQ(lines[27], "攻击+1000");
    EXPECT_EQ(lines[29], "生命+5000和防御+500");
    // Starts at 30, 33 and 36, so i + 2 ends at 38, the last of the 39 entries. These tiers all
    // carry the same percentages.
    for (std::size_t i = 30; i < 39; i += 3) {
        SCOPED_TRACE(i);
        EXPECT_EQ(lines[i], "攻击+2%");
        EXPECT_EQ(lines[i + 1], "法伤+2%");
        EXPECT_EQ(lines[i + 2], "生命+2%和防御+2%");
    }
}

TEST(NameTables, ChestEffectsCountDamageReductionInHalfPercents) {
    const auto& effects = globe::baoxiang_texiao_sz;
    EXPECT_EQ(effects[0], "攻击增加:1%");
    EXPECT_EQ(effects[7], "攻击增加:8%");
    EXPECT_EQ(effects[8], "速度增加:1%");
    EXPECT_EQ(effects[40], "免伤增加:0.5%");
    EXPECT_EQ(effects[41], "免伤增加:1%");
    EXPECT_EQ(effects[42], "免伤增加:1.5%");
    EXPECT_EQ(effects[47], "免伤增加:4%");
    EXPECT_EQ(effects[48], "法爆增加:1%");
    EXPECT_EQ(effects[63], "反击增加:8%");
}

TEST(NameTables, GuidesAreTheirPiecesJoined) {
    EXPECT_EQ(globe::gonglve_sz[0],
              std::string(globe::pfustr) + std::string(globe::pfustr2) + std::string(globe::pfustr3));
    EXPECT_EQ(globe::gonglve_sz[1], std::string(globe::kuangstr) + std::string(globe::kuangstr1));
    // The comparisons above would still pass if the pieces themselves changed, so the outer ends
    // are also checked against literal text.
    EXPECT_TRUE(globe::gonglve_sz[0].starts_with("  勾玉"));
    EXPECT_TRUE(globe::gonglve_sz[1].ends_with("(对应铁,银,金)"));
}

TEST(NameTables, HeroNamesAndSkillsShareTheirLaterEntries) {
    for (std::size_t jid = 13; jid < 28; ++jid) {
        SCOPED_TRACE(jid);
        // Indexes 16, 20 and 24 are left out because the two tables are not required to agree
        // there; 24 is pinned by its own text below.
        if (jid % 4 != 0) {
            EXPECT_EQ(globe::juese_name_sz[jid], globe::wuqi_name1_sz[jid]);
        }
    }
    EXPECT_EQ(globe::juese_name_sz[12], "风喜");
    EXPECT_EQ(globe::juese_name_sz[24], "风启");
    EXPECT_EQ(globe::juese_name_sz[27], "游龙");
    // From 12 on the skill text is the hero's name, index by index; entry 11 still has a text of
    // its own.
    for (std::size_t jid = 12; jid < 28; ++jid) {
        EXPECT_EQ(globe::juese_jineng_sz[jid], globe::juese_name_sz[jid]);
    }
    EXPECT_EQ(globe::juese_jineng_sz[11], "此角色额外经验:1%");
}

// Entries 4 and 16 are written with 级, entries 8 and 12 with 极. Making the spelling uniform
// changes the table and fails here.
TEST(NameTables, MutationsKeepTheirTwoSpellingsOfFinal) {
    EXPECT_EQ(globe::bianyi_sz[4], "终级分裂");
    EXPECT_EQ(globe::bianyi_sz[8], "终极法列");
    EXPECT_EQ(globe::bianyi_sz[12], "终极毒素");
    EXPECT_EQ(globe::bianyi_sz[16], "终级流血");
}

TEST(ControllerTables, BackgroundColoursAreTheQualityColoursFaded) {
    EXPECT_EQ(clo_sz[1], (engine::Color{76 / 255.0f, 248 / 255.0f, 48 / 255.0f, 1.0f}));
    EXPECT_EQ(clo_sz[4], (engine::Color{248 / 255.0f, 48 / 255.0f, 68 / 255.0f, 1.0f}));
    for (std::size_t pz = 0; pz < clo_sz.size(); ++pz) {
        SCOPED_TRACE(pz);
        // Replacing only the alpha of a copy and comparing the whole colour also proves that red,
        // green and blue are the same in both tables.
        engine::Color faded = clo_sz[pz];
        faded.a = 100 / 255.0f;
        EXPECT_EQ(clo_sz2[pz], faded);
    }
}

}  // namespace
}  // namespace pq::model
