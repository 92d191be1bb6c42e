// The small effects stepped frame by frame: the chest button's shake, the two coin
// flights, the fill label, the text gradient and the animation reset.
#include <memory>

#include <gtest/gtest.h>

#include "engine/clock.hpp"
#include "engine/node.hpp"
#include "engine/tween.hpp"
#include "ui/effects/camera_shaker.hpp"
#include "ui/effects/chufa.hpp"
#include "ui/effects/coin_burst.hpp"
#include "ui/effects/coin_stream.hpp"
#include "ui/effects/fill_value_number.hpp"
#include "ui/effects/text_gradient.hpp"
#include "ui/effects/world_units.hpp"

namespace pq::ui::effects {
namespace {

using engine::Node;
using engine::Vec2;

constexpr float frame = 1.0f / 50.0f;  // a round frame length keeps the shake clock exact
constexpr float unit = canvas_units_per_world_unit;

class EffectsTest : public ::testing::Test {
protected:
    EffectsTest() {
        clock.set_frame_seconds(frame);
        root.size = {1080, 1920};
        root.set_clock(&clock);
    }

    Node& add(std::string name, Vec2 position = {}) {
        Node& node = root.add_child(std::make_unique<Node>(std::move(name)));
        node.position = position;
        return node;
    }

    /// A coin template outside the tree, as the scene keeps one, carrying `B`.
    template <class B>
    std::unique_ptr<Node> coin_template() {
        auto coin = std::make_unique<Node>("coin");
        coin->image = engine::Image{};
        coin->add_behaviour(std::make_unique<B>());
        return coin;
    }

    engine::Clock clock;
    Node root{"root"};
};

TEST_F(EffectsTest, AShakeLastsFiftyFramesShowsThePanelAndRestsOnTheNextFrame) {
    Node& chest = add("chest", {-400, 0});
    auto& shaker = static_cast<CameraShaker&>(chest.add_behaviour(std::make_unique<CameraShaker>()));
    shaker.seed(7);
    int shown = 0;
    shaker.on_shake_end = [&] { ++shown; };

    shaker.isEnable = true;
    for (int f = 1; f <= CameraShaker::frames_per_shake; ++f) {
        clock.step_frame();
        const float bound = shaker.timeCount * 0.1f * unit;
        EXPECT_LE(std::abs(chest.position.x + 400), bound + 1e-3f) << "frame " << f;
        EXPECT_LE(std::abs(chest.position.y), bound + 1e-3f) << "frame " << f;
        EXPECT_EQ(shown, f == CameraShaker::frames_per_shake ? 1 : 0) << "frame " << f;
        if (f == 10) shaker.isEnable = true;  // asked again while it runs: the count goes on
    }
    EXPECT_FALSE(shaker.isEnable);
    EXPECT_EQ(shaker.jc, 0);
    clock.step_frame();
    EXPECT_EQ(chest.position, (Vec2{-400, 0}));
}

TEST_F(EffectsTest, LaterShakesStartWhereTheLastOneEndedUpToTheCap) {
    Node& chest = add("chest");
    auto& shaker = static_cast<CameraShaker&>(chest.add_behaviour(std::make_unique<CameraShaker>()));
    const float expected_after[] = {1.0f, 2.0f, 2.0f};  // 50 frames of 1/50 s, then the cap of 2
    for (float expected : expected_after) {
        shaker.isEnable = true;
        clock.step_frame(CameraShaker::frames_per_shake);
        EXPECT_NEAR(shaker.timeCount, expected, 1e-3f);
    }
}

TEST_F(EffectsTest, ABurstJumpsThenEachCoinFliesToTheTargetFadesAndGoes) {
    Node& bag = add("bag", {400, -700});
    Node& effect_node = add("burst", {-200, 300});
    const auto coin = coin_template<FlyControl>();
    auto& burst = static_cast<CoinEffect&>(effect_node.add_behaviour(std::make_unique<CoinEffect>()));
    burst.Coin = coin.get();
    burst.num = 3;
    burst.targetPos = &bag;
    burst.seed(11);

    burst.CoinEffectShow();
    ASSERT_EQ(effect_node.child_count(), 3u);
    ASSERT_EQ(burst.ts.size(), 3u);
    clock.step_frame(5);  // 0.1 s: every coin has jumped
    for (std::size_t c = 0; c < 3; ++c) {
        const FlyControl& fly = *effect_node.child(c).behaviour<FlyControl>();
        EXPECT_EQ(fly.startpos, (Vec2{-200, 300}));
        EXPECT_LE(std::abs(fly.vec1.x + 200), 0.5f * unit);
        EXPECT_LE(std::abs(fly.vec1.y - 300), 0.5f * unit);
        const Vec2 at = engine::world_position(effect_node.child(c));
        EXPECT_NEAR(at.x, fly.vec1.x, 1e-2f);
        EXPECT_NEAR(at.y, fly.vec1.y, 1e-2f);
    }

    // The first coin leaves at 0.71 s, the others 0.11 s apart; each lands 0.1 s after it
    // leaves and is gone 0.61 s after it left (give or take the frame it starts on).
    clock.step_frame(31);  // 0.72 s
    ASSERT_EQ(burst.ts.size(), 2u);
    clock.step_frame(5);  // 0.82 s: the first has landed
    int landed = 0;
    for (std::size_t c = 0; c < effect_node.child_count(); ++c) {
        const Vec2 at = engine::world_position(effect_node.child(c));
        if (std::abs(at.x - 400) < 1e-2f && std::abs(at.y + 700) < 1e-2f) ++landed;
    }
    EXPECT_EQ(landed, 1);
    clock.step_frame(27);  // 1.36 s: all three have left, the first is gone
    EXPECT_TRUE(burst.ts.empty());
    EXPECT_EQ(effect_node.child_count(), 2u);
    clock.step_frame(20);  // 1.76 s: the last left at 0.93 s
    EXPECT_EQ(effect_node.child_count(), 0u);
    EXPECT_EQ(burst.tweener().running(), 0u);
}

TEST_F(EffectsTest, TheRKeyBurstsTheCoinsOfTheNamedTemplateTowardsTheNamedTarget) {
    add("bag", {400, -700});
    Node& holder = add("templates");
    Node& coin = holder.add_child(coin_template<FlyControl>());
    coin.name = "coin_template";
    Node& effect_node = add("burst", {-200, 300});
    auto& burst = static_cast<CoinEffect&>(effect_node.add_behaviour(std::make_unique<CoinEffect>()));
    burst.coin_name = "coin_template";
    burst.target_name = "bag";
    burst.num = 4;

    clock.press_key('q');
    clock.step_frame();
    EXPECT_EQ(effect_node.child_count(), 0u);
    clock.press_key(CoinEffect::burst_key);
    clock.step_frame();
    EXPECT_EQ(effect_node.child_count(), 4u);
    EXPECT_EQ(burst.ts.size(), 4u);
    clock.step_frame();  // the key counts for one frame only
    EXPECT_EQ(effect_node.child_count(), 4u);
    clock.step_frame(100);
    EXPECT_EQ(effect_node.child_count(), 0u);
}

TEST_F(EffectsTest, ABurstWithoutCoinsOrFlightsFliesNothing) {
    Node& bag = add("bag");
    Node& effect_node = add("burst");
    auto plain = std::make_unique<Node>("plain coin");
    auto& burst = static_cast<CoinEffect&>(effect_node.add_behaviour(std::make_unique<CoinEffect>()));
    burst.Coin = plain.get();
    burst.targetPos = &bag;
    burst.num = 0;
    burst.CoinEffectShow();
    burst.num = 2;
    burst.CoinEffectShow();  // copies without a flight stay where they were made
    EXPECT_TRUE(burst.ts.empty());
    clock.step_frame(100);
    EXPECT_EQ(effect_node.child_count(), 2u);
}

TEST_F(EffectsTest, AStreamSwervesCurvesToTheTargetFadesAndGoes) {
    Node& purse = add("purse", {300, 800});
    Node& stream_node = add("stream", {-100, -100});
    add("later sibling");
    const auto coin = coin_template<UICurrencyCollect>();
    auto& stream = static_cast<CoinEffectMgr&>(stream_node.add_behaviour(std::make_unique<CoinEffectMgr>()));
    stream.Coin = coin.get();
    stream.num = 2;
    stream.targetPos = &purse;
    stream.xx = 20;
    stream.yy = -10;
    stream.seed(5);

    stream.strr = 1;
    clock.step_frame();  // starts the stream; the coins start moving on the next frame
    EXPECT_EQ(stream.strr, -1);
    ASSERT_EQ(stream_node.child_count(), 2u);
    EXPECT_EQ(root.children().back().get(), &stream_node);  // drawn over its siblings
    const auto& first = *stream_node.child(0).behaviour<UICurrencyCollect>();
    EXPECT_FLOAT_EQ(first.t1, 0.6f);
    EXPECT_FLOAT_EQ(first.t2, 0.2f);
    EXPECT_LE(std::abs(first._startPos1.x - (-80)), 2.0f / 3 * unit);
    EXPECT_LE(std::abs(first._startPos1.y - (-110)), 2.0f / 3 * unit);
    EXPECT_EQ(first._endPos, (Vec2{300, 800}));

    clock.step_frame(30);  // 0.6 s: the swerve is done
    const Vec2 swerved = engine::world_position(stream_node.child(0));
    EXPECT_NEAR(swerved.x, first._startPos1.x, 1e-2f);
    EXPECT_NEAR(swerved.y, first._startPos1.y, 1e-2f);
    clock.step_frame(15);  // 0.9 s: at the target, still fading
    const Vec2 landed = engine::world_position(stream_node.child(0));
    EXPECT_NEAR(landed.x, 300, 1e-2f);
    EXPECT_NEAR(landed.y, 800, 1e-2f);
    EXPECT_GT(stream_node.child(0).canvas_group().opacity, 0.0f);
    clock.step_frame(16);  // 1.22 s: the fade that began at 0.7 s has ended
    EXPECT_EQ(stream_node.child_count(), 0u);
}

TEST_F(EffectsTest, TheFillLabelShowsAWholePercent) {
    Node& bar = add("bar");
    bar.image = engine::Image{};
    Node& label = add("label");
    label.text = engine::Text{};
    auto fill = std::make_unique<FillValueNumber>();
    fill->target_name = "bar";
    label.add_behaviour(std::move(fill));
    const struct {
        float fill;
        const char* shown;
    } cases[] = {{0.456f, "46"}, {1.0f, "100"}, {0.0f, "0"}, {0.004f, "0"}, {0.006f, "1"}};
    for (const auto& c : cases) {
        bar.image->fill_amount = c.fill;
        clock.step_frame();
        EXPECT_EQ(label.text->text, c.shown) << c.fill;
    }
}

TEST(TextGradient, MixesBottomToTopThroughTheCentre) {
    UICustomTextGradient gradient;
    gradient.bottomColor = {0, 0, 0, 255};
    gradient.topColor = {200, 100, 50, 255};
    std::vector<TextVertex> mesh = {{-10, {}}, {0, {}}, {10, {}}, {5, {}}};
    gradient.ModifyMesh(mesh);
    EXPECT_EQ(mesh[0].color, (Color32{0, 0, 0, 255}));
    EXPECT_EQ(mesh[1].color, (Color32{100, 50, 25, 255}));  // half height: the mixed colour
    EXPECT_EQ(mesh[2].color, (Color32{200, 100, 50, 255}));
    EXPECT_EQ(mesh[3].color, (Color32{150, 75, 37, 255}));  // three quarters, cut to whole steps

    gradient.center = 0.0f;
    gradient.ModifyMesh(mesh);
    for (const TextVertex& v : mesh) EXPECT_EQ(v.color, gradient.bottomColor);
    gradient.center = 0.25f;  // the mixed colour is reached a quarter of the way up
    EXPECT_EQ(gradient.CenterColor(gradient.bottomColor, gradient.topColor, 0.25f), (Color32{100, 50, 25, 255}));
}

TEST_F(EffectsTest, CeshiReturnsTheAnimationToIdle) {
    Node& unit_node = add("unit");
    unit_node.animator = engine::Animator{"hero", 2};
    auto& reset = static_cast<chufa&>(unit_node.add_behaviour(std::make_unique<chufa>()));
    reset.ceshi();
    EXPECT_EQ(unit_node.animator->zt, 0);
}

}  // namespace
}  // namespace pq::ui::effects
