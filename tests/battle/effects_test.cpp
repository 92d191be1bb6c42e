// The small components of a fighter slot: damage numbers on the fixed tick, the hit pulse
// and the fades on the frame tick.
#include <gtest/gtest.h>

#include "battle_fixture.hpp"
#include "ui/visibility.hpp"

namespace pq::battle {
namespace {

class EffectsTest : public test_support::BattleTest {
protected:
    sh_pp2& numbers_of_slot() { return slot(5).numbers(); }
};

TEST_F(EffectsTest, ANumberRisesAndGrowsForThirtyOneTicksHoldsForTenAndGoesOnTheFortySecond) {
    sh_pp2& pool = numbers_of_slot();
    pool.text_dis_f2("-77", 1, 2);
    ASSERT_EQ(pool.texts_list.size(), 1u);
    engine::Node& number = *pool.texts_list[0];
    EXPECT_TRUE(shown(number)) << "a new copy starts as the template stands: shown";
    EXPECT_EQ(number.text->text, "-77");
    EXPECT_EQ(number.text->color, sh_pp2::colours[2]);

    ticks(1);
    EXPECT_EQ(number.position.y, 7.0f);  // (0 + 2) * 1 + 5
    EXPECT_EQ(number.text->font_size, 16);
    ticks(30);
    EXPECT_EQ(number.position.y, 67.0f);
    EXPECT_EQ(number.text->font_size, 52);
    ticks(10);
    EXPECT_EQ(number.position.y, 67.0f) << "holds still";
    EXPECT_TRUE(shown(number));
    ticks(1);
    EXPECT_FALSE(shown(number));
    EXPECT_EQ(number.text->font_size, 20);
    EXPECT_EQ(pool.js_list[0], 0);
}

TEST_F(EffectsTest, NumbersUpTogetherTakeNewEntriesThatRiseFasterAndFreedEntriesAreReused) {
    sh_pp2& pool = numbers_of_slot();
    pool.text_dis_f2("-1", 1, 0);
    pool.text_dis_f2("-2", 1, 1);
    ASSERT_EQ(pool.texts_list.size(), 2u);
    ticks(1);
    EXPECT_EQ(pool.texts_list[1]->position.y, 8.0f);  // (1 + 2) * 1 + 5
    ticks(41);
    pool.text_dis_f2("-3", 1, 7);  // a colour outside the table shows white
    EXPECT_EQ(pool.texts_list.size(), 2u);
    EXPECT_EQ(pool.texts_list[0]->text->text, "-3");
    EXPECT_EQ(pool.texts_list[0]->position.y, 0.0f);
    EXPECT_EQ(pool.texts_list[0]->text->color, sh_pp2::colours[0]);
    EXPECT_TRUE(shown(*pool.texts_list[0]));
}

TEST_F(EffectsTest, AFloodOfNumbersStopsAtThePoolsLimit) {
    sh_pp2& pool = numbers_of_slot();
    for (std::size_t k = 0; k < sh_pp2::most_numbers + 50; ++k) pool.text_dis_f2("-1", 1, 0);
    EXPECT_EQ(pool.texts_list.size(), sh_pp2::most_numbers);
    ticks(42);
    pool.text_dis_f2("-2", 1, 0);
    EXPECT_EQ(pool.texts_list[0]->text->text, "-2") << "freed entries serve again";
}

TEST_F(EffectsTest, TheHitPulseSwellsAndSettlesOverThirtyFramesAndIsNotRestarted) {
    hong_bai& pulse = slot(0).pulse();
    pulse.tt = 1;
    frames(1);
    EXPECT_FLOAT_EQ(pulse.ima2->scale.x, 1 + 200.0f / 1020);  // about 1.196
    frames(14);
    pulse.tt = 1;  // struck again mid-pulse
    frames(15);
    EXPECT_FLOAT_EQ(pulse.ima2->scale.y, 1 + 84.0f / 1020);  // about 1.082
    EXPECT_EQ(pulse.tt, 1);
    frames(1);
    EXPECT_EQ(pulse.tt, 0);
    EXPECT_EQ(pulse.ima2->scale.x, 1.0f);
    frames(3);
    EXPECT_EQ(pulse.jc, 0.0f);
}

TEST(DeathFade, AloneItFadesOverThirtyFourFramesAndTheCompletionHidesWhatIsLeft) {
    engine::Clock clock;
    engine::Node root("root");
    root.set_clock(&clock);
    engine::Node& slot = root.add_child(std::make_unique<engine::Node>("slot"));
    slot.add_behaviour(std::make_unique<jianyin>());
    jianyin& fade = *slot.behaviour<jianyin>();
    fade.js = jianyin::fading;
    int frames = 0;
    while (fade.js == jianyin::fading && frames < 100) {
        clock.step_frame();
        ++frames;
    }
    EXPECT_EQ(frames, 35) << "34 frames of fading, then the frame that finds nothing left";
    EXPECT_LE(slot.canvas_group().opacity, 0.0f);
    EXPECT_TRUE(slot.canvas_group().interactable);

    slot.add_behaviour(std::make_unique<dead>());
    clock.step_frame();
    EXPECT_EQ(slot.canvas_group().opacity, 0.0f);
    EXPECT_FALSE(slot.canvas_group().interactable);
    EXPECT_FALSE(slot.canvas_group().blocks_input);
}

}  // namespace
}  // namespace pq::battle
