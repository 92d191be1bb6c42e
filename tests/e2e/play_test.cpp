// The two programs together, as a player's first and second start would run them: the
// real server on loopback and the client driven headless through a script.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <filesystem>
#include <cstring>

#include "engine/layout.hpp"
#include "engine/placement.hpp"
#include "engine/scene_loader.hpp"
#include "support/programs.hpp"
#include "table.hpp"
#include "render/settings.hpp"
#include "render/viewport.hpp"
#include "battle/behaviours.hpp"
#include "ui/behaviours.hpp"
#include "support/temp_folder.hpp"

namespace pq::e2e {
namespace {

using nlohmann::json;

// Both starts use one Table, so the second meets the server and the preferences that the first
// left behind. The checks read the JSON lines each client printed, after its process has ended.
TEST(Play, AFirstRunAgreesTwiceRegistersSignsInAndALaterRunOpensTheGameAtOnce) {
    Table table;
    const auto picture = table.folder.path() / "game.png";
    // Each wait-reply holds the script until the server has answered, so the dumps read panels
    // already filled. The last dump stands after quit on purpose: it must leave no trace in the
    // output.
    const auto script = table.folder.write("first.txt",
        "# the home screen's consent, then the game screen's own\n"
        "tap-name tongyi\n"
        "tap arry_button 49\n"
        "type 0 新玩家 abc\n"
        "type 1 pw-e2e\n"
        "tap arry_button 0\n"
        "wait-reply zhuce\n"
        "tap arry_button 1\n"
        "wait-reply login\n"
        "wait-reply level\n"
        "dump arry_image 0\n"
        "dump arry_image 1\n"
        "dump arry_text 117\n"
        "screenshot " + picture.string() + "\n"
        "quit\n"
        "dump arry_image 0\n");
    const Finished first = run_program(client_program, table.client_arguments(script), table.environment);
    ASSERT_EQ(first.status, 0) << first.out << first.err;
    const std::vector<json> lines = first.json_lines();
    EXPECT_TRUE(with_key(lines, "error").empty()) << first.out;
    EXPECT_TRUE(with_key(lines, "overlay").empty()) << first.out;

    // The wire log keeps the name whole, space included, and puts *** where the password goes.
    EXPECT_TRUE(has(lines, {{"sent", "zhuce|新玩家 abc|***|1.3"}})) << first.out;
    EXPECT_TRUE(has(lines, {{"recv", "zhuce"}}));
    EXPECT_TRUE(has(lines, {{"sent", "login|新玩家 abc|***|1.3"}}));
    EXPECT_TRUE(has(lines, {{"recv", "login|***|***|新玩家 abc"}}));
    for (const std::string follow_up : {"get_wupin|***|***", "get_renwu_zx|***|***", "bat_start|***|***"})
        EXPECT_TRUE(has(lines, {{"sent", follow_up}})) << follow_up;
    // This searches the raw output rather than the parsed lines, so the password would be caught
    // in any kind of line.
    EXPECT_EQ(first.out.find("pw-e2e"), std::string::npos) << "the password never shows";

    const json game_panel = dump_of(lines, "arry_image 0");
    EXPECT_EQ(game_panel["shown"], true);
    EXPECT_EQ(game_panel["opacity"], 1);
    EXPECT_FALSE(game_panel["texts"].empty());
    EXPECT_EQ(dump_of(lines, "arry_image 1")["shown"], false);
    const json level = dump_of(lines, "arry_text 117");
    EXPECT_EQ(level["opacity"], 1) << "the level label is on screen with the game panel";
    // An ASSERT, because the next line indexes the first text.
    ASSERT_EQ(level["texts"].size(), 1u);
    EXPECT_TRUE(level["texts"][0].get<std::string>().starts_with("Lv:")) << level;

    EXPECT_TRUE(has(lines, {{"screenshot", picture.string()}, {"size", {540, 960}}}));
    // file_size throws when the picture was not written, which also fails the test.
    EXPECT_GT(std::filesystem::file_size(picture), 1000u);
    // Three dumps come before quit and one after it. A fourth control line would mean that the
    // script went on past quit.
    EXPECT_EQ(with_key(lines, "control").size(), 3u) << "nothing ran after quit";

    // Both consents and the account are remembered: the next start opens on the sign-in
    // panel with the account filled in and no dialog in the way.
    const auto again = table.folder.write("again.txt",
        "dump arry_button 50\n"
        "dump InputField 0\n"
        "tap arry_button 1\n"
        "wait-reply login\n");
    // This script has no quit: the client ends with status 0 when the lines run out.
    const Finished second = run_program(client_program, table.client_arguments(again), table.environment);
    ASSERT_EQ(second.status, 0) << second.out << second.err;
    const std::vector<json> later = second.json_lines();
    EXPECT_EQ(dump_of(later, "arry_button 50")["shown"], false);
    EXPECT_EQ(dump_of(later, "InputField 0")["text"], "新玩家 abc");
    EXPECT_TRUE(has(later, {{"recv", "login|***|***|新玩家 abc"}})) << second.out;
}

/// The account caption's rectangle in a picture of `size`, from the scene file itself.
SDL_Rect account_caption_pixels(render::PixelSize size) {
    // The factory has to know the behaviours of both ui and battle before the loader is handed it
    // to build the scene.
    engine::BehaviourFactory behaviours;
    ui::add_behaviours(behaviours);
    battle::add_behaviours(behaviours);
    engine::Clock clock;
    const auto scene = engine::SceneLoader(std::filesystem::path(PQ_ASSET_DIR) / "scenes", behaviours).load("zhuye", clock);
    engine::Node* caption = scene->find_node("account_caption");
    // Throwing fails the test with a readable reason, and keeps the null pointer from being
    // dereferenced below.
    if (!caption) throw std::runtime_error("the sign-in panel has no account caption");
    // The layout is arranged over the whole tree first, since the caption's box is read from it on
    // the next line.
    engine::arrange(scene->root());
    // The viewport is fitted to the picture's own size, so the rectangle lands in that picture's
    // pixels.
    const render::PixelRect r = render::Viewport::fit(size.width, size.height).to_pixels(engine::place(*caption).box);
    // The casts drop fractions: an edge at 10.7 becomes 10.
    return {static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.w), static_cast<int>(r.h)};
}

struct Rgb {
    int r, g, b;
};

// Reads one pixel as 8-bit channels, whatever the surface's format. Nothing checks the bounds, so
// x and y must lie inside the surface.
Rgb pixel(SDL_Surface* surface, int x, int y) {
    Uint8 r, g, b;
    // Rows are pitch bytes apart, which can be more than width times bytes per pixel because of
    // padding.
    const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
    Uint32 value = 0;
    // Copying bytes avoids a misaligned read. With RGBA32 all 4 bytes of value are filled; a
    // smaller format leaves the rest at the zero set above.
    std::memcpy(&value, row + x * surface->format->BytesPerPixel, surface->format->BytesPerPixel);
    SDL_GetRGB(value, surface->format, &r, &g, &b);
    return {r, g, b};
}

// Counts the pixels whose three channels each lie within tolerance of the colour, both ends
// included: for red 0x14 (20) and tolerance 2, 18 to 22 pass. The right and bottom edges of the
// area are excluded, and it must lie within the surface.
int count_near(SDL_Surface* surface, SDL_Rect area, Rgb colour, int tolerance) {
    int count = 0;
    for (int y = area.y; y < area.y + area.h; ++y)
        for (int x = area.x; x < area.x + area.w; ++x) {
            const Rgb p = pixel(surface, x, y);
            if (std::abs(p.r - colour.r) <= tolerance && std::abs(p.g - colour.g) <= tolerance &&
                std::abs(p.b - colour.b) <= tolerance)
                ++count;
        }
    return count;
}

TEST(Play, TheSignInPanelIsDrawnOffScreenWithItsCaptions) {
    Table table;
    const auto picture = table.folder.path() / "sign-in.png";
    // Through standard input, as a tool piping commands would.
    auto arguments = table.client_arguments("-");
    // The three commands go in on standard input, and its end finishes the run without a quit.
    const Finished run = run_program(client_program, arguments, table.environment,
                                     "tap-name tongyi\ntap arry_button 49\nscreenshot " + picture.string() + "\n");
    ASSERT_EQ(run.status, 0) << run.out << run.err;

    SDL_Surface* loaded = IMG_Load(picture.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // The file's pixel format depends on the loader, so it is converted to a known one. The result
    // is a new surface, which lets the loaded one be freed at once.
    SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->w, 540);
    EXPECT_EQ(image->h, 960);

    // Not blank: the background colour covers most of the picture but far from all of it.
    const Rgb background{0x14, 0x1A, 0x26};
    // At 540 by 960 there are 518400 pixels, so the count must be above 129600 and below 466560.
    const int background_pixels = count_near(image, {0, 0, image->w, image->h}, background, 2);
    EXPECT_GT(background_pixels, image->w * image->h / 4);
    EXPECT_LT(background_pixels, image->w * image->h * 9 / 10);

    // The caption "账号" is drawn in its colour at the left of its rectangle (it is left
    // aligned), and nothing of that colour stands in the empty right half.
    const SDL_Rect caption = account_caption_pixels({image->w, image->h});
    const Rgb caption_colour{0xA9, 0xB4, 0xCC};
    // For a caption 100 pixels wide, the glyphs are looked for in columns 0 to 24 and must be
    // absent from 50 to 99. The quarter between is left unchecked, so the exact text width does
    // not matter.
    const SDL_Rect left{caption.x, caption.y, caption.w / 4, caption.h};
    const SDL_Rect right{caption.x + caption.w / 2, caption.y, caption.w / 2, caption.h};
    // Smoothed glyph edges blend into what is behind them, hence the wider tolerance of 24: red
    // 0xA9 (169) passes from 145 to 193, far from the background's 20.
    EXPECT_GT(count_near(image, left, caption_colour, 24), 20) << "no glyph pixels in the account caption";
    EXPECT_EQ(count_near(image, right, caption_colour, 24), 0);
    SDL_FreeSurface(image);
}

// No --headless is given and keep_display stays false, so the client has neither a display nor
// leave to do without one.
TEST(Play, WithoutADisplayTheClientSaysHowToRunHeadless) {
    test::TempFolder folder;
    const Finished run = run_program(client_program, {"--prefs-dir", (folder.path() / "prefs").string()},
                                     {folder.path() / "home"});
    // A killed or crashed client also reports a non-zero status (-1), so it is the message below
    // that proves a deliberate refusal.
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.err.find("no display: run with --headless --script FILE, or under xvfb-run"), std::string::npos)
        << run.err;
}

}  // namespace
}  // namespace pq::e2e
