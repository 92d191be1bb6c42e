// Tweens stepped by hand: where a move, a curve, a fade and a number stand at each step,
// and when a sequence's intervals, callbacks and completion come.
#include "engine/tween.hpp"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/clock.hpp"
#include "engine/node.hpp"

namespace pq::engine {
namespace {

// Tolerance for positions and colours that add up over several float steps.
constexpr float near = 1e-3f;

// The coin starts at local (0, 0) in a panel at (100, 50) scaled by 2, so its world position is
// (100, 50) plus twice its local one. The tests name targets in world coordinates.
class TweenTest : public ::testing::Test {
protected:
    TweenTest() {
        root.size = {1080, 1920};
        panel = &root.add_child(std::make_unique<Node>("panel"));
        panel->position = {100, 50};
        panel->scale = {2, 2};
        coin = &panel->add_child(std::make_unique<Node>("coin"));
        // The fades change the image's alpha, so the coin needs an image.
        coin->image = Image{};
    }

    void expect_at(Vec2 world) {
        const Vec2 at = world_position(*coin);
        EXPECT_NEAR(at.x, world.x, near);
        EXPECT_NEAR(at.y, world.y, near);
    }

    // The root owns both nodes and the pointers only watch them. The tweener is declared last and
    // so is destroyed first, before the nodes its tweens refer to.
    Node root{"root"};
    Node* panel = nullptr;
    Node* coin = nullptr;
    Tweener tweener;
};

TEST_F(TweenTest, AMoveReachesItsWorldPointThroughScaledParents) {
    tweener.play(move_to(*coin, {300, 250}, 1.0f).with_ease(Ease::linear));
    tweener.step(0.25f);
    expect_at({150, 100});  // a quarter of the way from (100, 50)
    tweener.step(0.75f);
    expect_at({300, 250});
    // (300 - 100) / 2 and (250 - 50) / 2 both give 100.
    EXPECT_EQ(coin->position, (Vec2{100, 100}));  // local: scaled by the parent's 2
    EXPECT_EQ(tweener.running(), 0u);
}

TEST_F(TweenTest, TheDefaultEaseStartsFastAndLandsGently) {
    tweener.play(move_to(*coin, {200, 50}, 1.0f));
    tweener.step(0.5f);
    // 1 - 0.5 * 0.5 = 0.75, as in a quadratic ease-out, and 100 + 0.75 * 100 = 175.
    expect_at({175, 50});  // three quarters of the way at half the time
}

TEST_F(TweenTest, ACurveThroughOnePointIsAStraightLineAtAnEvenSpeed) {
    tweener.play(move_along(*coin, {{500, 50}}, 1.0f).with_ease(Ease::linear));
    for (int step = 1; step <= 4; ++step) {
        tweener.step(0.25f);
        expect_at({100 + 100.0f * step, 50});
    }
}

TEST_F(TweenTest, ACurvePassesThroughEveryPointAndEndsOnTheLast) {
    tweener.play(move_along(*coin, {{300, 250}, {500, 50}}, 1.0f).with_ease(Ease::linear));
    tweener.step(0.5f);  // both pieces are as long: half the time is the middle point
    expect_at({300, 250});
    tweener.step(0.5f);
    expect_at({500, 50});
}

TEST_F(TweenTest, FadesAndNumbersStartFromWhatTheyFindWhenTheyStart) {
    coin->image->color.a = 0.8f;
    float value = 0;
    // join starts the number together with the fade, so both run from 0.5 to 1.5 seconds.
    tweener.play(Sequence()
                     .interval(0.5f)
                     .append(fade_image(*coin, 0.0f, 1.0f).with_ease(Ease::linear))
                     .join(number(0, 10, 1.0f, [&](float v) { value = v; }).with_ease(Ease::linear)));
    coin->image->color.a = 0.6f;  // changed before the fade starts: the fade starts here
    // Uses up the interval exactly; the step after it is the first half of the fade and the
    // number.
    tweener.step(0.5f);
    tweener.step(0.5f);
    // Half of 0.6. A fade that had noted its start when it was played would stand at 0.4.
    EXPECT_NEAR(coin->image->color.a, 0.3f, near);
    EXPECT_NEAR(value, 5.0f, near);
    tweener.step(0.5f);
    EXPECT_NEAR(coin->image->color.a, 0.0f, near);
    EXPECT_NEAR(value, 10.0f, near);
}

TEST_F(TweenTest, ASequenceRunsItsCallbacksAndItsCompletionInTimeOrder) {
    std::vector<std::string> events;
    // The parts add up: 0.1 + 0.2 puts the first callback at 0.3, and another 0.3 + 0.01 puts the
    // second at 0.61, where the sequence also ends.
    tweener.play(Sequence()
                     .append(move_to(*coin, {200, 50}, 0.1f))
                     .interval(0.2f)
                     .call([&] { events.push_back("after 0.3"); })
                     .append(fade_image(*coin, 0.0f, 0.3f))
                     .interval(0.01f)
                     .call([&] { events.push_back("after 0.61"); })
                     .on_complete([&] { events.push_back("complete"); }));
    // The steps add up to 0.29, 0.31, 0.60 and 0.62, just before and just after each callback.
    // Each row lists all events so far, so one that ran twice would show.
    const struct {
        float step;
        std::vector<std::string> seen;
    } steps[] = {
        {0.29f, {}},
        {0.02f, {"after 0.3"}},
        {0.29f, {"after 0.3"}},
        {0.02f, {"after 0.3", "after 0.61", "complete"}},
    };
    for (const auto& s : steps) {
        tweener.step(s.step);
        EXPECT_EQ(events, s.seen);
    }
    EXPECT_EQ(tweener.running(), 0u);
}

TEST_F(TweenTest, ACallbackMayDestroyTheNodeAndPlayMore) {
    bool second = false;
    tweener.play(Sequence()
                     .append(fade_image(*coin, 0.0f, 0.1f))
                     .call([&] {
                         // The callback runs while the tweener is stepping this very sequence;
                         // coin dangles from here on.
                         panel->destroy_child(*coin);
                         tweener.after(0.1f, [&] { second = true; });
                     }));
    tweener.step(0.2f);
    EXPECT_EQ(panel->child_count(), 0u);
    // The flag is read only after this step, which leaves open whether the rest of the earlier
    // step counts towards the new delay.
    tweener.step(0.1f);
    EXPECT_TRUE(second);
}

TEST_F(TweenTest, KillingANodesTweensStopsThemWithoutTheirCallbacks) {
    bool completed = false;
    tweener.play(Sequence().append(move_to(*coin, {900, 50}, 1.0f)).on_complete([&] { completed = true; }));
    tweener.step(0.1f);
    // Killing by the panel also reaches the tween on the coin below it. It comes before the
    // children are destroyed, so no tween refers to the coin when it goes.
    tweener.kill_inside(*panel);
    panel->destroy_children();
    // Reaches 1.1 seconds, past the tween's end, where its completion would have run.
    tweener.step(1.0f);
    EXPECT_FALSE(completed);
    EXPECT_EQ(tweener.running(), 0u);
}

TEST_F(TweenTest, TheFrameClockStepsByItsFrameLength) {
    Clock clock;
    clock.set_frame_seconds(0.25f);
    // The result is kept in a local so that it lives through the stepping below.
    const auto driving = tweener.drive(clock);
    tweener.play(move_to(*coin, {500, 50}, 1.0f).with_ease(Ease::linear));
    clock.step_frame(2);
    // Two frames of 0.25 seconds are half the move: 100 + 0.5 * 400 = 300.
    expect_at({300, 50});
}

}  // namespace
}  // namespace pq::engine
