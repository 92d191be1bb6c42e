/*
 * Checks how sprite names turn into pictures: from a PNG file in the image folder, from a
 * generator driven by JSON rules, or not at all. The library tests build a Resources from the
 * shared test settings and question its SpriteLibrary, while the rule tests hand small JSON texts
 * straight to SpriteRules and draw nothing. Two tests write under PQ_BINARY_DIR: one leaves a
 * contact sheet to look at, the other fills an image folder of its own.
 */
#include <filesystem>
#include <fstream>

#include <SDL_image.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "render/offscreen.hpp"
#include "render/resources.hpp"
#include "support.hpp"

namespace pq::render {
namespace {

using test::node;

/// Whether any pixel of the image shows.
bool has_drawing(SDL_Surface* s) {
    // SDL wants some surfaces locked before their pixels are read directly. Both loops also test
    // `shows`, so the scan ends at the first pixel with alpha above 0 and still reaches the
    // unlock.
    SDL_LockSurface(s);
    bool shows = false;
    for (int y = 0; y < s->h && !shows; ++y)
        for (int x = 0; x < s->w && !shows; ++x) shows = test::pixel(s, x, y).a > 0;
    SDL_UnlockSurface(s);
    return shows;
}

TEST(SpriteLibrary, EveryGeneratedNameDrawsSomething) {
    Resources resources(test::settings());
    const auto names = resources.sprites().rules().names();
    // The names the game and the scene ask for by these exact spellings.
    for (const char* wanted : {"bg", "panel", "card", "button", "button_primary", "button_danger", "input", "bar_bg",
                               "bar_fill", "row", "slot", "overlay", "tab", "icon_gold", "icon_diamond", "down", "down_y",
                               "tuichuX", "beibao", "fuben", "pifu", "shenqi", "juese", "openS", "closeS", "zb/wuqi_1",
                               "zb/jie_10", "zb/tou_4", "zb/yifu_7", "zb/xie_10", "js0", "js27", "jian1", "jian5"})
        EXPECT_TRUE(resources.sprites().has(wanted)) << wanted;

    // A contact sheet of every picture, for a person to look at.
    auto root = test::canvas_root();
    root->image = engine::Image{"bg", {}, 1};
    const int columns = 12;
    int i = 0;
    for (const std::string& name : names) {
        const Sprite* sprite = resources.sprites().get(name);
        // Stops the test at a missing sprite, because the next line dereferences it.
        ASSERT_NE(sprite, nullptr) << name;
        EXPECT_TRUE(has_drawing(sprite->surface.get())) << name;
        // Both groups are checked above but take no cell here; the zb/ pictures get their own
        // block below, in a fixed order.
        if (name.starts_with("figure_") || name.starts_with("zb/")) continue;
        // The origin is the canvas centre and y points up. For i = 13 the cell is column 1, row 1:
        // x = -495 + 90 = -405, y = 900 - 90 = 810. The twelfth column sits at 495, so its 80-wide
        // cell ends at 535, inside the half width of 540.
        auto& cell = root->add_child(node(name, {-495.0f + 90.0f * (i % columns), 900.0f - 90.0f * (i / columns)}, {80, 80}));
        cell.image = engine::Image{name, {}, 1};
        ++i;
    }
    for (int k = 0; k < 50; ++k) {
        const std::string kinds[] = {"wuqi", "jie", "tou", "yifu", "xie"};
        auto& cell = root->add_child(node("zb", {-495.0f + 90.0f * (k % 10), -200.0f - 90.0f * (k / 10)}, {80, 80}));
        // The tens digit of k picks the kind and the units digit the number, counted from 1: k =
        // 23 gives row 2, column 3 and the name "zb/tou_4".
        cell.image = engine::Image{"zb/" + kinds[k / 10] + "_" + std::to_string(k % 10 + 1), {}, 1};
    }
    OffscreenTarget target(resources, {1080, 1920});
    target.draw(*root);
    write_png(target.surface(), std::filesystem::path(PQ_BINARY_DIR) / "render_sprites.png");
}

TEST(SpriteLibrary, KnowsNamesByFileOrRuleOnly) {
    const auto folder = std::filesystem::path(PQ_BINARY_DIR) / "render_images";
    std::filesystem::create_directories(folder / "zb");
    {
        // The width of 4 is how the check further down recognises this file, since the rules cover
        // the same name.
        SurfacePtr red = make_rgba_surface(4, 4);
        SDL_FillRect(red.get(), nullptr, SDL_MapRGBA(red->format, 255, 0, 0, 255));
        IMG_SavePNG(red.get(), (folder / "zb" / "wuqi_1.png").c_str());
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the library looks at the folder.
        std::ofstream(folder / "broken.png") << "not a picture";
    }
    RenderSettings settings = test::settings();
    // Must come before the folder is redirected on the next line: the rules are read from the
    // shipped folder, and the test folder is given no generated.json.
    settings.images.rules = settings.images.folder / "generated.json";
    settings.images.folder = folder;
    Resources resources(settings);
    SpriteLibrary& sprites = resources.sprites();

    const struct {
        const char* name;
        bool known;
    } cases[] = {
        {"zb/wuqi_1", true},   {"zb/xie_10", true}, {"zb/xie_11", false}, {"zb/xie_0", false}, {"zb/xie_01", false},
        {"js27", true},        {"js28", false},     {"js-1", false},      {"", false},         {"nothing", false},
        {"../images/bg", false}, {"/bg", false},    {"zb//wuqi_1", false}, {"broken", true},
    };
    // A numbered name has to fit both the range and the spelling of its rule: xie_10 is known, 0
    // and 11 fall outside, and 01 is refused although it reads as 1. "zb//wuqi_1" is unknown too,
    // even though a file system would take it to the PNG written above.
    for (const auto& c : cases) EXPECT_EQ(sprites.has(c.name), c.known) << c.name;

    // The file wins over the generator; an unreadable file with no rule draws nothing.
    const Sprite* file = sprites.get("zb/wuqi_1");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->surface->w, 4);
    EXPECT_EQ(sprites.get("broken"), nullptr);
    // Compares addresses, so a second request has to return the same Sprite object, and the
    // request for another name in between must not have moved it.
    EXPECT_EQ(sprites.get("zb/wuqi_1"), file) << "made once";
    EXPECT_EQ(sprites.resolve("zb/xie_11"), "");
}

TEST(SpriteRules, RefusesBadRulesWithTheirPosition) {
    // The colour "#-10000" has the usual seven characters, so a length check alone would let it
    // through; the minus sign has to be refused as a digit.
    const struct {
        const char* json;
        const char* message;
    } cases[] = {
        {R"({"rules": [{"name": "a", "shape": "blob", "color": "#FFFFFF"}]})", "rule 0: unknown shape"},
        {R"({"rules": [{"name": "a", "shape": "flat"}]})", "needs \"color\""},
        {R"({"rules": [{"name": "a", "shape": "flat", "color": "red"}]})", "not a colour"},
        {R"({"rules": [{"name": "a", "shape": "flat", "color": "#-10000"}]})", "not a colour"},
        {R"({"rules": [{"name": "a{n}", "shape": "flat", "color": "#FFFFFF"}]})", "needs \"from\" and \"to\""},
        {R"({"rules": [{"name": "a", "shape": "flat", "color": "#FFFFFF", "colour": "#FFFFFF"}]})", "unknown key \"colour\""},
        {R"({"rules": [{"name": "a", "shape": "flat", "color": "#FFFFFF"}, {"name": "a", "shape": "flat", "color": "#000000"}]})",
         "rule 1: \"a\" is named twice"},
        {R"({"rule": []})", "expected"},
    };
    for (const auto& c : cases) {
        // The message must hold both the expected fragment and the source name given to parse, so
        // that an error leads back to its file. An exception of another type is not caught here
        // and fails the test.
        try {
            SpriteRules::parse(nlohmann::json::parse(c.json), "rules.json");
            ADD_FAILURE() << "accepted " << c.json;
        } catch (const SpriteRuleError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("rules.json"), std::string::npos) << e.what();
        }
    }
}

TEST(SpriteRules, ListsCycleOverTheNumber) {
    const auto rules = SpriteRules::parse(nlohmann::json::parse(R"({"rules": [
        {"name": "js{n}", "from": 0, "to": 27, "shape": "portrait", "colors": ["#000001", "#000002", "#000003", "#000004"],
         "glyphs": ["风", "火", "雷", "电"], "label": "No.{n}"}]})"),
                                          "test");
    // The lists hold four entries and the range starts at 0, so 5 % 4 = 1 picks the second ones:
    // "火" and #000002, whose blue is 2 / 255. For js27, 27 % 4 = 3 picks the last glyph. Both ends
    // of the range count, which makes 28 names.
    const auto five = rules.match("js5");
    ASSERT_TRUE(five);
    EXPECT_EQ(five->glyph, "火");
    EXPECT_EQ(five->label, "No.5");
    EXPECT_FLOAT_EQ(five->color.b, 2 / 255.0f);
    EXPECT_EQ(rules.match("js27")->glyph, "电");
    EXPECT_EQ(rules.names().size(), 28u);
}

}  // namespace
}  // namespace pq::render
