// The small components of a fighter slot: damage numbers on the fixed tick, the hit pulse
// and the fades on the frame tick.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "battle_fixture.hpp"
#include "battle/ids.hpp"
#include "ui/visibility.hpp"

namespace pq::battle {
namespace {

class EffectsTest : public test_support::BattleTest {
protected:
    // Tests drive the pool of slot 5 directly, with no battle running, so nothing else adds
    // numbers to it.
    sh_pp2& numbers_of_slot() { return slot(5).numbers(); }
};

TEST_F(EffectsTest, ANumberRisesAndGrowsForThirtyOneTicksHoldsForTenAndGoesOnTheFortySecond) {
    sh_pp2& pool = numbers_of_slot();
    // The last argument is an index into the colour table, here 2.
    pool.text_dis_f2("-77", 1, 2);
    ASSERT_EQ(pool.texts_list.size(), 1u);
    engine::Node& number = *pool.texts_list[0];
    EXPECT_TRUE(shown(number));
    EXPECT_EQ(number.text->text, "-77");
    EXPECT_EQ(number.text->color, sh_pp2::colours[2]);
    EXPECT_EQ(number.text->font_size, DamageNumberTimeline::smallest_font_size);
    // Taken before the first tick, as the later heights are measured from here.
    const float start = number.position.y;

    // 31 ticks of rising, 10 of holding and 1 to vanish make the 42 of the test's name. Stepping
    // them in these portions checks both sides of each change.
    ticks(31);
    EXPECT_FLOAT_EQ(number.position.y, start + DamageNumberTimeline::lane_rise);
    EXPECT_EQ(number.text->font_size, pool.largest_font_size());
    EXPECT_GT(pool.largest_font_size(), DamageNumberTimeline::smallest_font_size);
    ticks(10);
    EXPECT_FLOAT_EQ(number.position.y, start + DamageNumberTimeline::lane_rise) << "holds still";
    EXPECT_TRUE(shown(number));
    ticks(1);
    EXPECT_FALSE(shown(number));
    EXPECT_EQ(number.text->font_size, DamageNumberTimeline::rest_font_size);
    // A count of 0 marks the entry as free, which is why the next number below takes it instead of
    // adding a second.
    EXPECT_EQ(pool.js_list[0], 0);

    pool.text_dis_f2("-3", 1, 7);  // a colour outside the table shows white; the freed entry serves
    EXPECT_EQ(pool.texts_list.size(), 1u);
    EXPECT_EQ(number.text->text, "-3");
    // A reused entry must start from the original height again, not from where the last number
    // ended.
    EXPECT_FLOAT_EQ(number.position.y, start);
    EXPECT_EQ(number.text->color, sh_pp2::colours[0]);
}

/// The node's rectangle on the canvas, from the positions of it and its parents.
struct Box {
    float left, right, bottom, top;
    // Strict comparisons, so boxes that merely touch do not overlap: one ending at 10 and one
    // starting at 10 are apart.
    bool overlaps(const Box& other) const {
        return left < other.right && other.left < right && bottom < other.top && other.bottom < top;
    }
};
// Adds up the positions of the node and its ancestors to get its centre, then spreads half the
// size to each side. Scale is left out. The height is passed in because a number's visible height
// is its font size and not the node's own height.
Box canvas_box(const engine::Node& node, float height) {
    engine::Vec2 centre = node.position;
    for (const engine::Node* up = node.parent(); up != nullptr; up = up->parent()) {
        centre.x += up->position.x;
        centre.y += up->position.y;
    }
    return {centre.x - node.size.x / 2, centre.x + node.size.x / 2, centre.y - height / 2, centre.y + height / 2};
}
Box canvas_box(const engine::Node& node) { return canvas_box(node, node.size.y); }

TEST_F(EffectsTest, FastHitsShowTheNewestFewApartAndNeverOverANamePlateOrTheAreaTitle) {
    // A flood of hits on every slot, a tick apart, as a fast battle with many targets sends.
    for (int tick = 0; tick < 12; ++tick) {
        for (engine::Node* slot_node : game.list_button_battle) {
            // The text carries the tick, -100000 up to -100011, so the end of the test can tell
            // which numbers survived. The colour merely cycles through three entries.
            FighterSlot(*slot_node).numbers().text_dis_f2("-" + std::to_string(100000 + tick), 1, tick % 3);
        }
        ticks(1);

        // The boss's slot stands where fighters do, in battles of its own: it meets the
        // title and its own plate only.
        engine::Node* boss = game.list_button_battle.back();
        // These plates belong to all the fighters, so a number is also checked against the plates
        // of its neighbours, not just its own.
        std::vector<Box> fighter_plates{canvas_box(at(hunting_area_label))};
        for (engine::Node* slot_node : game.list_button_battle)
            if (slot_node != boss) fighter_plates.push_back(canvas_box(*slot_node->find(sh_pp2::name_plate_name)));
        const std::vector<Box> boss_plates{canvas_box(at(hunting_area_label)),
                                           canvas_box(*boss->find(sh_pp2::name_plate_name))};
        for (engine::Node* slot_node : game.list_button_battle) {
            const std::vector<Box>& plates = slot_node == boss ? boss_plates : fighter_plates;
            const sh_pp2& pool = FighterSlot(*slot_node).numbers();
            // Collects the boxes already seen on this slot; comparing each new one with those
            // before it covers every pair once.
            std::vector<Box> up;
            for (const engine::Node* number : pool.texts_list) {
                // Hidden entries stay in the pool with their last place and would give false
                // overlaps.
                if (!ui::is_shown(*number)) continue;
                // The text's own height is its font size.
                const Box box = canvas_box(*number, static_cast<float>(number->text->font_size));
                for (const Box& plate : plates) EXPECT_FALSE(box.overlaps(plate)) << slot_node->name << " tick " << tick;
                for (const Box& other : up) EXPECT_FALSE(box.overlaps(other)) << slot_node->name << " tick " << tick;
                const Box slot_box = canvas_box(*slot_node);
                EXPECT_TRUE(box.bottom >= slot_box.bottom && box.top <= slot_box.top) << slot_node->name;
                up.push_back(box);
            }
            // The count grows by one per tick until the limit holds it: 1, 2, 3, and then 3 for
            // the rest of the run.
            EXPECT_EQ(up.size(), std::min<std::size_t>(tick + 1, sh_pp2::most_shown));
        }
    }
    // The newest are the ones up, newest lowest.
    std::vector<std::pair<float, std::string>> up;
    for (const engine::Node* number : numbers_of_slot().texts_list)
        if (ui::is_shown(*number)) up.emplace_back(number->position.y, number->text->text);
    // Pairs sort by height first, so the lowest number comes first; older ones have risen further
    // and follow.
    std::sort(up.begin(), up.end());
    ASSERT_EQ(up.size(), 3u);
    EXPECT_EQ(up[0].second, "-100011");
    EXPECT_EQ(up[1].second, "-100010");
    EXPECT_EQ(up[2].second, "-100009");
    EXPECT_LE(numbers_of_slot().texts_list.size(), sh_pp2::most_shown + 1) << "entries are reused";
}

TEST_F(EffectsTest, TheHitPulseSwellsAndSettlesOverThirtyFramesAndIsNotRestarted) {
    hong_bai& pulse = slot(0).pulse();
    // Setting tt to 1 starts the pulse, and the component sets it back to 0 when the pulse is
    // over.
    pulse.tt = 1;
    frames(1);
    EXPECT_FLOAT_EQ(pulse.ima2->scale.x, 1 + 200.0f / 1020);  // about 1.196
    frames(14);
    pulse.tt = 1;  // struck again mid-pulse
    // 1 + 14 + 15 makes 30 frames since the first hit. A restart at frame 15 would leave the pulse
    // halfway here, and it would not end on the next frame.
    frames(15);
    EXPECT_FLOAT_EQ(pulse.ima2->scale.y, 1 + 84.0f / 1020);  // about 1.082
    EXPECT_EQ(pulse.tt, 1);
    frames(1);
    EXPECT_EQ(pulse.tt, 0);
    EXPECT_EQ(pulse.ima2->scale.x, 1.0f);
    // After the end, jc must be back at 0 with the component idle, so that the next hit begins
    // from the start.
    frames(3);
    EXPECT_EQ(pulse.jc, 0.0f);
}

TEST(DeathFade, AloneItFadesOverThirtyFourFramesAndTheCompletionHidesWhatIsLeft) {
    // A bare clock and two nodes are enough here. The clock is declared first because the root
    // keeps a pointer to it and must be destroyed before it.
    engine::Clock clock;
    engine::Node root("root");
    root.set_clock(&clock);
    engine::Node& slot = root.add_child(std::make_unique<engine::Node>("slot"));
    slot.add_behaviour(std::make_unique<jianyin>());
    jianyin& fade = *slot.behaviour<jianyin>();
    fade.js = jianyin::fading;
    int frames = 0;
    // The limit of 100 frames turns a fade that never ends into a failed check instead of an
    // endless loop.
    while (fade.js == jianyin::fading && frames < 100) {
        clock.step_frame();
        ++frames;
    }
    EXPECT_EQ(frames, 35) << "34 frames of fading, then the frame that finds nothing left";
    // The last fading step may carry the opacity below 0, hence no exact comparison. The fade
    // changes only how the slot looks; it still takes input afterwards.
    EXPECT_LE(slot.canvas_group().opacity, 0.0f);
    EXPECT_TRUE(slot.canvas_group().interactable);

    // The second component finishes the job within one frame: it sets the opacity to exactly 0 and
    // stops the slot from taking or blocking input.
    slot.add_behaviour(std::make_unique<dead>());
    clock.step_frame();
    EXPECT_EQ(slot.canvas_group().opacity, 0.0f);
    EXPECT_FALSE(slot.canvas_group().interactable);
    EXPECT_FALSE(slot.canvas_group().blocks_input);
}

}  // namespace
}  // namespace pq::battle
