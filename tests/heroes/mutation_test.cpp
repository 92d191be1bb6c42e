// The mutation panel: both mutations, refining and replacing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/feature_fixture.hpp"
#include "heroes/ids.hpp"

namespace pq::heroes {
namespace {

// Pushes refining and replacing replies at an opened piece and reads back labels, notices and
// bound flags. The constructor loads two identical entries and a different third, then opens the
// first, so a test can tell a change to all entries of a piece from a change to one. Each test
// gets a fresh fixture and so starts from this state.
class MutationTest : public app::test_support::FeatureTest {
protected:
    MutationTest() {
        receive({"getwuqi|7[37[0[0[4[0[0[0|7[37[0[0[4[0[0[0|8[5[0[0[0[1[0[0|"});
        heroes.equipment.ask_detail(0);
        receive({"wuqiXq|1|2|3|4|5|3||0"});
    }
};

TEST_F(MutationTest, ThePanelShowsTheMutationAndTheLastRefining) {
    tap(mutation_button);
    receive({"get_bianyi2|3|16"});
    EXPECT_EQ(label(current_mutation_label), "变异:高级分裂");
    EXPECT_EQ(label(refined_mutation_label), "变异:终级流血");
    // Numbers outside the table leave the labels as they were.
    receive({"get_bianyi2|17|-1"});
    EXPECT_EQ(label(current_mutation_label), "变异:高级分裂");
    EXPECT_EQ(label(refined_mutation_label), "变异:终级流血");
    EXPECT_FALSE(overlay());
    tap(mutation_panel);
    EXPECT_FALSE(shown(mutation_panel));
}

TEST_F(MutationTest, RefiningRebindsEveryEntryOfThePieceAndSaysWhetherItMutated) {
    // The first number is the refined mutation, where 0 reads as none; the second becomes the
    // bound flag.
    receive({"xilian|0|1"});
    EXPECT_EQ(label(refined_mutation_label), "变异:未变异");
    EXPECT_EQ(notices().back(), "洗练成功,未出变异");
    EXPECT_EQ(heroes.equipment.list_wuqi[0].bangding, 1);
    EXPECT_EQ(heroes.equipment.list_wuqi[1].bangding, 1);
    // The third entry is another piece, so it must stay unbound.
    EXPECT_EQ(heroes.equipment.list_wuqi[2].bangding, 0);
    EXPECT_EQ(label(at(equipment_bag).child(0), 2), "") << "the bag shows it bound";

    receive({"xilian|9|1"});
    EXPECT_EQ(label(refined_mutation_label), "变异:低级毒素");
    EXPECT_EQ(notices().back(), "洗练成功,变异出啦");
}

TEST_F(MutationTest, ReplacingRewritesTheDetailAndThePanel) {
    // The first number becomes the current mutation and the second the refined one, so 0 empties
    // the refined slot.
    receive({"tihuan|9|0"});
    EXPECT_EQ(label(equipment_statistics, 14), "变异:低级毒素");
    EXPECT_EQ(label(current_mutation_label), "变异:低级毒素");
    EXPECT_EQ(label(refined_mutation_label), "变异:未变异");
    EXPECT_EQ(notices().back(), "替换成功");
}

}  // namespace
}  // namespace pq::heroes
