// A frame drawn over the last one, redrawing only what changed, must give the very pixels
// of the same frame drawn from nothing, whatever changed in the tree and however.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

#include <gtest/gtest.h>

#include "render/animations.hpp"
#include "render/offscreen.hpp"
#include "render/resources.hpp"
#include "support.hpp"

namespace pq::render {
namespace {

using engine::Color;
using engine::Node;
using test::node;

// This is half the canvas on each axis, so there are no bars and a node of 100 x 100 units covers
// 50 x 50 pixels.
constexpr PixelSize window{540, 960};

/// A backpack: a panel with a caption, a scrolling list of rows (picture, name, bar), a
/// see-through card over the list, a figure that can play an attack and a hidden notice.
struct Backpack {
    // The tree owns every node, and the pointers below only borrow from it. Rows have no pointer
    // here because a step destroys them and builds new ones; row() looks them up afresh.
    std::unique_ptr<Node> root = test::canvas_root();
    Node* caption = nullptr;
    Node* list = nullptr;
    Node* card = nullptr;
    Node* figure = nullptr;
    Node* notice = nullptr;

    // The order of adding matters: the card goes in after the list so that it lies over the rows,
    // and the notice goes in last so that it can cover everything.
    Backpack() {
        root->image = engine::Image{"bg", {}, 1};
        Node& panel = root->add_child(node("panel", {0, 80}, {1000, 1500}));
        panel.image = engine::Image{"panel", {}, 1};
        caption = &panel.add_child(node("caption", {0, 660}, {800, 100}));
        caption->text = engine::Text{"装备背包", Color::grey(0.15f), 64, engine::TextAlign::center};
        list = &panel.add_child(node("list", {0, -40}, {940, 1100}));
        list->layout = engine::Layout{engine::Layout::Kind::vertical, 12, 10, {}, true, 0};
        // Ten rows of 140 units need 1400 even without the gaps, more than the 1100 of the list,
        // so there is something to scroll.
        fill_rows({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
        card = &panel.add_child(node("card", {120, 100}, {500, 300}));
        card->image = engine::Image{"card", {1, 1, 1, 0.6f}, 1};
        figure = &root->add_child(node("figure", {-300, -800}, {200, 200}));
        figure->image = engine::Image{"", {}, 1};
        figure->animator = engine::Animator{"figure_hero0", 0};
        notice = &root->add_child(node("notice", {0, 200}, {600, 200}));
        notice->image = engine::Image{"button_danger", {}, 1};
        // Opacity 0 on the group hides the notice together with its words; a later step raises it
        // to 1.
        notice->canvas_group() = {0.0f, false, false};
        Node& words = notice->add_child(node("words", {0, 0}, {560, 160}));
        words.text = engine::Text{"背包已满", {1, 1, 1, 1}, 48, engine::TextAlign::center};
    }

    // Appends one row for each number and never clears the list, so a caller who wants to replace
    // the rows must destroy the old ones first. The child order is fixed as picture 0, name 1, bar
    // 2, and the steps below rely on it.
    void fill_rows(std::initializer_list<int> order) {
        for (int r : order) {
            Node& row = list->add_child(node("row", {}, {900, 140}));
            row.image = engine::Image{"row", {}, 1};
            Node& pic = row.add_child(node("pic", {-370, 0}, {110, 110}));
            pic.image = engine::Image{"zb/wuqi_" + std::to_string(r % 10 + 1), {}, 1};
            Node& name = row.add_child(node("name", {-40, 30}, {480, 56}));
            name.text = engine::Text{"<color=#E67E22>传说</color>之剑 +" + std::to_string(r), Color::grey(0.15f), 38,
                                     engine::TextAlign::left};
            Node& bar = row.add_child(node("bar", {260, -30}, {220, 24}));
            // The cast comes before the division, as whole-number division would give 0 for every
            // row. Row number 7 gets a fill of 0.7 and number 0 an empty bar.
            bar.image = engine::Image{"bar_fill", {0.2f, 0.7f, 0.3f, 1}, static_cast<float>(r % 10) / 10};
        }
    }
    Node& row(std::size_t i) const { return list->child(i); }
};

/// How many pixels of two same-sized surfaces differ.
int differing_pixels(SDL_Surface* a, SDL_Surface* b) {
    int count = 0;
    for (int y = 0; y < a->h; ++y) {
        // Rows start `pitch` bytes apart, which can be more than four bytes times the width, so
        // any padding is stepped over and never compared.
        const auto* pa = static_cast<const std::uint8_t*>(a->pixels) + static_cast<std::ptrdiff_t>(y) * a->pitch;
        const auto* pb = static_cast<const std::uint8_t*>(b->pixels) + static_cast<std::ptrdiff_t>(y) * b->pitch;
        // A pixel counts once, however many of its four bytes differ.
        for (int x = 0; x < a->w; ++x) count += std::memcmp(pa + x * 4, pb + x * 4, 4) != 0;
    }
    return count;
}

// Steps run in order on one and the same Backpack, so each starts from the tree the steps before
// it left behind.
struct Step {
    const char* what;
    std::function<void(Backpack&)> change;
    bool small;  ///< a change this small must not redraw the whole output
};

TEST(RetainedDrawing, EveryChangeGivesThePixelsOfAFullRedraw) {
    Resources resources(test::settings());
    // Both targets share the resources, so a difference in pixels can only come from how the frame
    // was drawn.
    OffscreenTarget kept(resources, window);
    OffscreenTarget fresh(resources, window);
    Animations animations(resources.settings().animation);
    Backpack b;
    const long long output = static_cast<long long>(window.width) * window.height;

    // The order is part of the test: showing undoes the hiding before it, and the rows must be
    // filled again after they are destroyed, or row(4) would have nothing to find.
    const Step steps[] = {
        {"nothing", [](Backpack&) {}, true},
        {"a label's text is set", [](Backpack& pack) { pack.caption->text->text = "角色背包"; }, true},
        {"an image is swapped", [](Backpack& pack) { pack.row(1).child(0).image->sprite = "zb/jie_5"; }, true},
        {"a branch is hidden", [](Backpack& pack) { pack.card->canvas_group().opacity = 0; }, false},
        {"it is shown again", [](Backpack& pack) { pack.card->canvas_group().opacity = 1; }, false},
        {"the notice shows over everything", [](Backpack& pack) { pack.notice->canvas_group().opacity = 1; }, false},
        {"and leaves", [](Backpack& pack) { pack.notice->canvas_group().opacity = 0; }, false},
        {"a node moves over its neighbour", [](Backpack& pack) { pack.row(2).child(1).position = {-40, -60}; }, true},
        {"a bar fills", [](Backpack& pack) { pack.row(3).child(2).image->fill_amount = 0.85f; }, true},
        {"a see-through card is tinted", [](Backpack& pack) { pack.card->image->color = {1, 0.5f, 0.5f, 0.4f}; }, false},
        {"a label is emptied", [](Backpack& pack) { pack.row(0).child(1).text->text.clear(); }, true},
        {"the list scrolls", [](Backpack& pack) { pack.list->layout->scroll = 230; }, false},
        {"the rows are destroyed", [](Backpack& pack) { pack.list->destroy_children(); }, false},
        {"rows come back in another order", [](Backpack& pack) { pack.fill_rows({9, 8, 7, 6, 5, 4, 3, 2, 1, 0}); }, false},
        {"a node grows", [](Backpack& pack) { pack.row(4).child(0).size = {130, 130}; }, true},
        {"the figure attacks", [](Backpack& pack) { pack.figure->animator->zt = 1; }, true},
    };
    // The first draw paints the whole output. Done here, it stays out of the measured frames;
    // otherwise the "nothing" step would fail its limit on redrawn area.
    kept.draw(*b.root);
    for (const Step& step : steps) {
        step.change(b);
        // A few frames each, so that animations play out and a frame like the last is tried too.
        for (int frame = 0; frame < 4; ++frame) {
            // Animations advance once per frame, before both draws, so the two targets show the
            // same moment.
            animations.step(*b.root);
            const FrameState state{&animations, nullptr, frame};
            const long long redrawn = kept.draw(*b.root, state).area();
            fresh.redraw(*b.root, state);
            // The kept surface carries its pixels into the next frame, so one wrong frame would
            // spoil those after it; the assertion stops at the first.
            ASSERT_EQ(differing_pixels(kept.surface(), fresh.surface()), 0) << step.what << ", frame " << frame;
            if (step.small && frame == 0) {
                // The output has 518,400 pixels, so a small change must redraw fewer than 129,600.
                // Only frame 0 is measured, the one in which the change first appears.
                EXPECT_LT(redrawn, output / 4) << step.what;
            }
        }
    }
}

TEST(RetainedDrawing, ASteadyFrameRedrawsNothingAndAResizedOneEverything) {
    Resources resources(test::settings());
    OffscreenTarget target(resources, window);
    Backpack b;
    EXPECT_EQ(target.draw(*b.root).area(), static_cast<long long>(window.width) * window.height) << "first frame";
    EXPECT_TRUE(target.draw(*b.root).empty());
    // The tree is still unchanged, so the full area comes from redraw itself, which paints
    // everything regardless of what is already there.
    EXPECT_EQ(target.redraw(*b.root).area(), static_cast<long long>(window.width) * window.height);
}

/// The largest difference of one colour channel between `fading` and the mix of `shown`
/// and `hidden` at `opacity`, over every pixel.
int largest_mix_error(SDL_Surface* fading, SDL_Surface* shown, SDL_Surface* hidden, float opacity) {
    int worst = 0;
    for (int y = 0; y < fading->h; ++y) {
        const auto row = [y](SDL_Surface* s) {
            return static_cast<const std::uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
        };
        const std::uint8_t* f = row(fading);
        const std::uint8_t* a = row(shown);
        const std::uint8_t* b = row(hidden);
        for (int i = 0; i < fading->w * 4; ++i) {
            if (i % 4 == 3) continue;  // alpha: the output is opaque
            // With 200 shown, 100 hidden and an opacity of 0.25, the expected value is 50 + 75 =
            // 125.
            const float mixed = static_cast<float>(a[i]) * opacity + static_cast<float>(b[i]) * (1 - opacity);
            // Adding 0.5 before the cast rounds to the nearest whole step: an error of 2.4 counts
            // as 2, one of 2.5 as 3.
            worst = std::max(worst, static_cast<int>(std::abs(static_cast<float>(f[i]) - mixed) + 0.5f));
        }
    }
    return worst;
}

TEST(RetainedDrawing, AFadingPanelIsOnePictureAtItsOpacityPaintedOnlyWhenItChanges) {
    Resources resources(test::settings());
    Backpack b;
    Node& panel = b.root->child(0);
    panel.image->sprite = "bg";  // an opaque backing, as the game panel has
    // The surface returned belongs to the target and is painted over by the next call on it, so
    // pictures that must last need targets of their own.
    const auto picture_at = [&](float opacity, OffscreenTarget& target) {
        panel.canvas_group().opacity = opacity;
        target.redraw(*b.root);
        return target.surface();
    };
    OffscreenTarget shown(resources, window);
    OffscreenTarget hidden(resources, window);
    picture_at(1, shown);
    picture_at(0, hidden);

    // The panel as a whole at the opacity: inner nodes do not show through outer ones.
    OffscreenTarget fading(resources, window);
    // Take a node of value 200 on a panel of 100 over a backdrop of 0, at opacity 0.5. Faded as
    // one picture the node gives 100; faded node by node it would give 125, as half of the dimmed
    // panel shows through.
    for (const float opacity : {0.25f, 0.5f, 0.8f}) {
        EXPECT_LE(largest_mix_error(picture_at(opacity, fading), shown.surface(), hidden.surface(), opacity), 2)
            << opacity;
    }
    // Three full redraws share one painting of the layer, since the panel's content was the same
    // at each opacity.
    EXPECT_EQ(fading.painter().fade_layer().paints(), 1) << "only its opacity changed";
    b.caption->text->text = "角色背包";
    picture_at(0.5f, fading);
    // The count runs on from before, so 2 means the new caption caused exactly one more painting.
    EXPECT_EQ(fading.painter().fade_layer().paints(), 2);
}

}  // namespace
}  // namespace pq::render
