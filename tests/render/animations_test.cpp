/*
 * Checks how Animations turns the `zt` number of a node's animator into a timed motion and sets it
 * back to zero at the end. The tests write `zt` as the game would, advance by direct steps or
 * through a clock, and read the result from pose(). They also cover nodes that join, change or
 * leave while it runs, and the last one draws to an offscreen target to see the motion in pixels.
 */
#include <gtest/gtest.h>

#include "engine/clock.hpp"
#include "render/animations.hpp"
#include "render/offscreen.hpp"
#include "support.hpp"

namespace pq::render {
namespace {

using engine::Node;
using test::node;

/// A battle slot: a figure and an effect layer, as the playback drives them.
struct Slot {
    std::unique_ptr<Node> root = test::canvas_root();
    Node* figure;
    Node* effect;

    Slot() {
        Node& slot = root->add_child(node("slot", {-235, 190}, {200, 200}));
        figure = &slot.add_child(node("figure", {0, 0}, {200, 200}));
        figure->image = engine::Image{"", {}, 1};
        figure->animator = engine::Animator{"figure_hero3", 0};
        effect = &slot.add_child(node("effect", {0, 0}, {200, 200}));
        effect->image = engine::Image{"", {}, 1};
        effect->animator = engine::Animator{"texiao0", 0};
    }
};

TEST(Animations, StatesPlayTheirMotionThenReturnToZero) {
    const AnimationSettings settings;
    // The same number means different motions on the two nodes: 1 is a lunge on the figure but a
    // flash on the effect layer.
    const struct {
        bool effect_layer;
        int zt;
        Motion motion;
        int frames;
    } cases[] = {
        {false, 1, Motion::lunge, settings.lunge_frames},
        {false, 2, Motion::pulse, settings.pulse_frames},
        {true, 1, Motion::flash, settings.flash_frames},
        {true, 2, Motion::glow, settings.glow_frames},
        {true, 7, Motion::pulse, settings.pulse_frames},
    };
    for (const auto& c : cases) {
        Slot s;
        Animations animations(settings);
        Node& n = c.effect_layer ? *s.effect : *s.figure;
        n.animator->zt = c.zt;
        animations.step(*s.root);
        EXPECT_EQ(animations.pose(n).motion, c.motion) << c.zt;
        // One step has already run, so this brings the total to frames - 1. With 20 frames that is
        // 1 + 18 = 19 steps, and the twentieth, below, ends the motion.
        for (int i = 1; i < c.frames - 1; ++i) animations.step(*s.root);
        EXPECT_EQ(n.animator->zt, c.zt) << "still playing on its last frame but one";
        EXPECT_GT(animations.pose(n).progress, 0.5f);
        animations.step(*s.root);
        EXPECT_EQ(n.animator->zt, 0);
        EXPECT_EQ(animations.pose(n).motion, Motion::none);
    }
}

TEST(Animations, NewStateRestartsAndForgottenNodesLeave) {
    Slot s;
    engine::Clock clock;
    Animations animations{AnimationSettings{}};
    const auto driving = animations.drive(clock, [&] { return s.root.get(); });

    s.effect->animator->zt = 1;
    clock.step_frame(5);
    s.effect->animator->zt = 2;  // struck, then healed before the flash ended
    clock.step_frame();
    EXPECT_EQ(animations.pose(*s.effect).motion, Motion::glow);
    // Low progress shows that the glow began afresh instead of carrying on from where the flash
    // had got to.
    EXPECT_LT(animations.pose(*s.effect).progress, 0.1f);

    // A hidden slot still plays out, so its parameter does not stick at 1.
    s.figure->animator->zt = 1;
    s.root->child(0).canvas_group() = {0, false, false};
    clock.step_frame(AnimationSettings{}.lunge_frames);
    EXPECT_EQ(s.figure->animator->zt, 0);

    // `figure` and `effect` point at nodes that are gone after this, so nothing below may use
    // them; the check asks only for the count.
    s.root->destroy_children();
    clock.step_frame();
    EXPECT_EQ(animations.playing(), 0u);
}

TEST(Animations, FiguresThatJoinTheTreeOrGetAnAnimatorLaterArePlayed) {
    Slot s;
    AnimationSettings settings;
    // A short interval keeps the wait for the look through the tree, in the loop below, to a few
    // steps.
    settings.rescan_frames = 4;
    Animations animations(settings);
    animations.step(*s.root);

    // A copy that joins the tree already striking plays from the next step.
    auto copy = s.figure->clone();
    // The clone carries the animator with it. `zt` is set before the node joins, and the move
    // leaves `copy` null, so the checks use the reference from add_child.
    copy->animator->zt = 1;
    Node& joined = s.root->add_child(std::move(copy));
    animations.step(*s.root);
    EXPECT_EQ(animations.pose(joined).motion, Motion::lunge);

    // An animator set on a node already in the tree is found by the next look through it.
    Node& plain = s.root->child(0);
    plain.animator = engine::Animator{"figure_hero1", 1};
    int steps = 0;
    // The bound of rescan_frames + 1 ends the loop even if the node is never found; finding it on
    // that extra step still fails the last check.
    while (animations.pose(plain).motion == Motion::none && steps < settings.rescan_frames + 1) {
        animations.step(*s.root);
        ++steps;
    }
    EXPECT_EQ(animations.pose(plain).motion, Motion::lunge);
    EXPECT_LE(steps, settings.rescan_frames);
}

/// The leftmost column with opaque pixels in a row band.
int leftmost_ink(SDL_Surface* surface, int y0, int y1) {
    // Ink means a red value below 200, so a lighter background is passed over. Row y1 is not
    // included, and -1 means that no column had any. The caller holds the surface lock.
    for (int x = 0; x < surface->w; ++x)
        for (int y = y0; y < y1; ++y)
            if (test::pixel(surface, x, y).r < 200) return x;
    return -1;
}

TEST(Animations, FiguresLungeTowardsTheOtherSideOnScreen) {
    Slot s;
    Resources resources(test::settings());
    OffscreenTarget target(resources, {540, 960});
    Animations animations{AnimationSettings{}};
    target.draw(*s.root, {&animations, nullptr, 0});
    // SDL may need the lock before pixels are read directly, and the surface has to be unlocked
    // again before the next draw.
    SDL_LockSurface(target.surface());
    const int at_rest = leftmost_ink(target.surface(), 320, 340);
    SDL_UnlockSurface(target.surface());
    // Without ink the result is -1, and the comparison at the end could then pass without a figure
    // at rest.
    ASSERT_GT(at_rest, 0) << "the figure draws its animation set's picture";

    s.figure->animator->zt = 1;
    // Stops halfway, since a full run would end the motion and put the figure back at rest.
    for (int i = 0; i < AnimationSettings{}.lunge_frames / 2; ++i) animations.step(*s.root);
    target.draw(*s.root, {&animations, nullptr, 0});
    SDL_LockSurface(target.surface());
    const int mid_lunge = leftmost_ink(target.surface(), 320, 340);
    SDL_UnlockSurface(target.surface());
    EXPECT_GT(mid_lunge, at_rest + 10) << "a figure on the left moves right";
}

}  // namespace
}  // namespace pq::render
