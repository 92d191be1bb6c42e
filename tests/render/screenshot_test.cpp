/*
 * Draws a small backpack panel and checks the picture by counting pixels close to an expected
 * colour inside given boxes. The boxes are worked out from the placed nodes through the same
 * viewport fit as the window size, so they follow the fixture's layout. One test goes through a
 * PNG on disk and back, while others read the offscreen target directly or watch its counter of
 * rendered texts. Each test builds its own fixture, so changes to the tree do not carry over.
 */
#include <algorithm>
#include <filesystem>
#include <span>

#include <SDL_image.h>
#include <gtest/gtest.h>

#include "render/offscreen.hpp"
#include "render/screenshot.hpp"
#include "render/viewport.hpp"
#include "engine/placement.hpp"
#include "support.hpp"

namespace pq::render {
namespace {

using engine::Color;
using engine::Node;
using test::node;

// The bytes C0, 39 and 2B are 192, 57 and 43; dividing by 255 brings them into the 0 to 1 range of
// Color.
constexpr Color caption_colour{0xC0 / 255.0f, 0x39 / 255.0f, 0x2B / 255.0f, 1};
constexpr Color bar_colour{0.1f, 0.8f, 0.2f, 1};
constexpr PixelSize shot_window{540, 960};

/// A backpack panel: a caption, a row of equipment slots, a half-full bar, a button, and
/// a hidden red warning that must not show.
struct ScreenshotFixture {
    // The root owns the whole tree; the pointers below are borrowed and are valid only as long as
    // it lives.
    std::unique_ptr<Node> root = test::canvas_root();
    Node* caption = nullptr;
    Node* bar = nullptr;
    Node* hidden = nullptr;

    ScreenshotFixture() {
        root->image = engine::Image{"bg", {}, 1};
        Node& panel = root->add_child(node("panel", {0, 100}, {920, 1100}));
        panel.image = engine::Image{"panel", {}, 1};
        panel.button.emplace();

        caption = &panel.add_child(node("caption", {0, 450}, {640, 110}));
        caption->text = engine::Text{"装备背包", caption_colour, 72, engine::TextAlign::center};

        Node& card = panel.add_child(node("card", {0, 60}, {840, 560}));
        card.image = engine::Image{"card", {}, 1};
        card.button.emplace();
        const char* pictures[] = {"zb/wuqi_3", "zb/jie_5", "zb/tou_7", "js5", "jian2"};
        for (int i = 0; i < 5; ++i) {
            // The centres run from -320 to 320 in steps of 160, so slots 140 wide leave gaps of 20
            // and end at 390, inside the card's half width of 420.
            Node& slot = card.add_child(node("slot", {-320.0f + 160.0f * i, 120}, {140, 140}));
            slot.image = engine::Image{pictures[i], {}, 1};
        }
        Node& line = card.add_child(node("line", {0, -80}, {760, 160}));
        line.text = engine::Text{"<color=#FF0909>风岚</color>获得了<color=#3B82F6>轩辕剑</color>，攻击提升了百分之十五。",
                                 Color::grey(0.25f), 40, engine::TextAlign::left};

        Node& bar_bg = panel.add_child(node("bar_bg", {0, -330}, {700, 44}));
        bar_bg.image = engine::Image{"bar_bg", {}, 1};
        bar = &bar_bg.add_child(node("bar_fill", {0, 0}, {700, 44}));
        bar->image = engine::Image{"bar_fill", bar_colour, 0.5f};

        Node& ok = panel.add_child(node("ok", {0, -450}, {360, 120}));
        ok.image = engine::Image{"button_primary", {}, 1};
        ok.button.emplace();
        Node& ok_text = ok.add_child(node("ok_text", {0, 0}, {360, 120}));
        ok_text.text = engine::Text{"确定", Color{1, 1, 1, 1}, 48, engine::TextAlign::center};

        // The warning has the same centre as the panel and is added after it, so if it were drawn
        // by mistake it would cover the middle of the panel and be noticed.
        hidden = &root->add_child(node("warning", {0, 100}, {400, 400}));
        hidden->canvas_group() = {0.0f, false, false};
        hidden->image = engine::Image{"button_danger", {}, 1};
    }
};

// Places the node on the canvas, then maps its box to window pixels, cutting off fractions. The
// warning, 400 units square around (0, 100), becomes 200 pixels square with its corner at (170,
// 330).
SDL_Rect pixels_of(Node& n) {
    const PixelRect r = Viewport::fit(shot_window.width, shot_window.height).to_pixels(engine::place(n).box);
    return {static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.w), static_cast<int>(r.h)};
}

// Fractions are cut off, so 0.1 becomes 25 and not 26; the tolerances in the tests absorb this.
// Channels must lie between 0 and 1. Alpha is set to 255 whatever the colour says, to match the
// opaque output.
test::Rgba bytes(Color c) {
    return {static_cast<std::uint8_t>(c.r * 255), static_cast<std::uint8_t>(c.g * 255), static_cast<std::uint8_t>(c.b * 255), 255};
}

TEST(Screenshot, PanelPictureHasItsSizeCaptionFillAndNoHiddenBranch) {
    ScreenshotFixture f;
    const auto path = std::filesystem::path(PQ_BINARY_DIR) / "render_panel.png";
    // A picture left by an earlier run would let the test pass even if nothing were written.
    std::filesystem::remove(path);
    save_png(*f.root, shot_window, path, test::settings());

    SurfacePtr png(IMG_Load(path.c_str()));
    ASSERT_TRUE(png) << IMG_GetError();
    // The file may load in another pixel layout; converting gives the 32-bit R, G, B, A bytes that
    // the counting helpers expect.
    SurfacePtr picture(SDL_ConvertSurfaceFormat(png.get(), SDL_PIXELFORMAT_RGBA32, 0));
    ASSERT_EQ(picture->w, shot_window.width);
    ASSERT_EQ(picture->h, shot_window.height);
    EXPECT_FALSE(std::filesystem::exists(path.string() + ".tmp"));

    const SDL_Rect everything{0, 0, picture->w, picture->h};
    const test::Rgba corner = test::pixel(picture.get(), 5, 5);
    // A picture of one colour would match its own corner in all 518,400 pixels; at least half must
    // differ.
    EXPECT_LT(test::count_near(picture.get(), everything, corner, 2), picture->w * picture->h / 2) << "blank picture";

    // The caption's glyphs: its colour inside its box, nowhere else on the panel.
    const SDL_Rect caption = pixels_of(*f.caption);
    EXPECT_GT(test::count_near(picture.get(), caption, bytes(caption_colour), 40), 150);
    // A box of the same size directly under the caption catches text that is misplaced or spills
    // downwards.
    const SDL_Rect below{caption.x, caption.y + caption.h, caption.w, caption.h};
    EXPECT_EQ(test::count_near(picture.get(), below, bytes(caption_colour), 40), 0);

    // Fill 0.5 crops the bar from the left.
    const SDL_Rect bar = pixels_of(*f.bar);
    // The bar is 350 pixels wide and its fill ends at 175. The left sample covers 43 to 130 and
    // the right one 218 to 305, so both keep clear of the edge of the fill.
    const SDL_Rect left_part{bar.x + bar.w / 8, bar.y + bar.h / 3, bar.w / 4, bar.h / 3};
    const SDL_Rect right_part{bar.x + bar.w * 5 / 8, bar.y + bar.h / 3, bar.w / 4, bar.h / 3};
    EXPECT_GT(test::count_near(picture.get(), left_part, bytes(bar_colour), 30), left_part.w * left_part.h * 9 / 10);
    EXPECT_EQ(test::count_near(picture.get(), right_part, bytes(bar_colour), 30), 0);

    // The hidden warning is red; nothing red may show where it sits.
    EXPECT_EQ(test::count_near(picture.get(), pixels_of(*f.hidden), {0xEF, 0x44, 0x44, 255}, 12), 0);
}

TEST(Screenshot, SteadyFrameRendersNoText) {
    ScreenshotFixture f;
    Resources resources(test::settings());
    OffscreenTarget target(resources, shot_window);
    target.draw(*f.root);
    const auto first = target.painter().text_cache().renders();
    // Without this, the comparison below would also hold for a counter that never moves.
    EXPECT_GT(first, 0u);
    target.draw(*f.root);
    EXPECT_EQ(target.painter().text_cache().renders(), first);

    f.caption->text->text = "角色";
    target.draw(*f.root);
    // Only the caption has a new text, so exactly one more rendering is due; the other labels must
    // come from the cache.
    EXPECT_EQ(target.painter().text_cache().renders(), first + 1);
}

/// Paints the upper half of a mesh red and the lower half blue.
class HalfAndHalf final : public engine::MeshModifier {
public:
    // Needs two passes, since the highest y must be known before a vertex can be put in a half.
    // With a top of 60, a vertex at 45 turns red and one at 30 blue, as exactly half is not above
    // it.
    void ModifyMesh(std::span<engine::TextVertex> vertices) const override {
        float top = 0;
        for (const auto& v : vertices) top = std::max(top, v.y);
        for (auto& v : vertices) v.color = v.y > top / 2 ? engine::Color32{255, 0, 0, 255} : engine::Color32{0, 0, 255, 255};
    }
    std::string key() const override { return "half and half"; }
};

TEST(Screenshot, AMeshModifierRecoloursTheTextFromTheBottomUp) {
    ScreenshotFixture f;
    f.caption->text->mesh_modifier = std::make_shared<HalfAndHalf>();
    Resources resources(test::settings());
    OffscreenTarget target(resources, shot_window);
    target.draw(*f.root);
    SurfacePtr picture(SDL_ConvertSurfaceFormat(target.surface(), SDL_PIXELFORMAT_RGBA32, 0));
    const SDL_Rect caption = pixels_of(*f.caption);
    // Pixel rows count downwards while the mesh's y points up, so the upper half starts at the
    // box's own y. A flipped mesh would put blue here and fail.
    const SDL_Rect upper{caption.x, caption.y, caption.w, caption.h / 2};
    const SDL_Rect lower{caption.x, caption.y + caption.h / 2, caption.w, caption.h / 2};
    EXPECT_GT(test::count_near(picture.get(), upper, {255, 0, 0, 255}, 40), 40);
    EXPECT_EQ(test::count_near(picture.get(), upper, {0, 0, 255, 255}, 40), 0);
    EXPECT_GT(test::count_near(picture.get(), lower, {0, 0, 255, 255}, 40), 40);
    // No trace of the label's own colour may remain, as the modifier overwrites the colour of
    // every vertex.
    EXPECT_EQ(test::count_near(picture.get(), caption, bytes(caption_colour), 40), 0);
}

TEST(Screenshot, UnwritablePathIsAnError) {
    ScreenshotFixture f;
    // EXPECT_THROW also accepts types derived from runtime_error, such as a filesystem error.
    EXPECT_THROW(save_png(*f.root, shot_window, "/nonexistent-folder/x.png", test::settings()), std::runtime_error);
}

}  // namespace
}  // namespace pq::render
