// Raising a hero's stars: which heroes may be given up, choosing them, and the request.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/feature_fixture.hpp"
#include "heroes/ids.hpp"

namespace pq::heroes {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using app::test_support::line;

class StarUpTest : public app::test_support::FeatureTest {
protected:
    StarUpTest() {
        // 0 the 风 hero to raise; 1 and 4 the same kind and grade; 2 another 风 kind (4);
        // 3 the same kind with more stars; 5 a 火 hero of the grade; 6 the 风 kind 8.
        receive({"get_juese|0[1[10|0[1[11|4[1[12|0[2[13|0[1[14|1[1[15|8[1[16"});
    }

    void open_star_up(std::size_t k) { tap(*game.list_button_juese.at(k)->button_node_in(1)); }
    void choose(std::size_t candidate) { tap(*game.list_button_shengxing.at(candidate)); }
    std::size_t candidate_rows_shown() {
        std::size_t count = 0;
        for (engine::Node* row : game.list_button_shengxing) count += shown(*row) ? 1 : 0;
        return count;
    }

    StarUp& star_up = heroes.star_up;
};

TEST_F(StarUpTest, TheFirstMaterialIsTheSameKindAndTheSecondTheSameElementNeitherTwice) {
    open_star_up(0);
    EXPECT_TRUE(shown(star_up_panel));
    EXPECT_EQ(label(star_up_hero, 0), "风岚");
    EXPECT_EQ(label(star_up_hero, 1), "☆☆");

    tap(first_material_slot);
    EXPECT_THAT(star_up.list_shengxing, ElementsAre(1, 4));
    EXPECT_EQ(candidate_rows_shown(), 2u);
    EXPECT_EQ(game.list_button_shengxing[1]->image_in(2)->sprite, "js0");
    choose(1);
    EXPECT_EQ(star_up.juese_sx1, 4);
    EXPECT_EQ(label(first_material_slot, 0), "风岚");
    EXPECT_TRUE(shown(*at(first_material_slot).image_node_in(2)));

    // Kinds 0, 4 and 8 are all 风; the hero chosen first is never offered again.
    tap(second_material_slot);
    EXPECT_THAT(star_up.list_shengxing, ElementsAre(1, 2, 6));
    choose(2);
    EXPECT_EQ(star_up.juese_sx2, 6);
    EXPECT_EQ(label(second_material_slot, 0), "风影 SSR");

    tap(first_material_slot);
    EXPECT_THAT(star_up.list_shengxing, ElementsAre(1, 4)) << "6 is not the same kind anyway";
    EXPECT_EQ(candidate_rows_shown(), 2u);
}

TEST_F(StarUpTest, TheRequestGoesOnlyWithBothMaterials) {
    open_star_up(0);
    tap(star_up_confirm_button);
    tap(first_material_slot);
    choose(0);
    tap(star_up_confirm_button);
    EXPECT_THAT(sent(), IsEmpty());
    EXPECT_THAT(notices(), ElementsAre("请选择合适的升星材料", "请选择合适的升星材料"));

    tap(second_material_slot);
    choose(0);  // candidate 0 of the second list is roster hero 2
    tap(star_up_confirm_button);
    EXPECT_THAT(sent(), ElementsAre(line("shengxing_send|10|11|12")));

    receive({"shengxing_send"});
    EXPECT_FALSE(shown(star_up_panel));
    EXPECT_EQ(notices().back(), "升星成功");
}

TEST_F(StarUpTest, OpeningAgainClearsTheMaterialsAndTapsOutsideTheListDoNothing) {
    open_star_up(0);
    tap(first_material_slot);
    choose(0);
    open_star_up(3);
    EXPECT_EQ(star_up.juese_sx1, -1);
    EXPECT_EQ(star_up.juese_sx2, -1);
    EXPECT_EQ(star_up.juese_xz, -1);
    EXPECT_EQ(label(first_material_slot, 0), "");
    EXPECT_FALSE(shown(*at(first_material_slot).image_node_in(2)));
    EXPECT_EQ(candidate_rows_shown(), 0u);

    tap(first_material_slot);
    EXPECT_THAT(star_up.list_shengxing, IsEmpty()) << "nobody else has three stars";
    choose(0);
    choose(39);
    EXPECT_EQ(star_up.juese_sx1, -1);

    // A roster row without a hero opens nothing.
    tap(star_up_panel);
    open_star_up(20);
    EXPECT_FALSE(shown(star_up_panel));
}

}  // namespace
}  // namespace pq::heroes
