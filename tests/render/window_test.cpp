/*
 * Checks the parts that need real fonts and a window: glyph coverage and font fallback, sizing by
 * UI scale, and the run loop from input events to changed nodes. The loop test queues its clicks
 * and typing in SDL before the loop starts, then lets a fixed number of frames pass and looks at
 * what the tree and the counters hold. All of the tests start from the shared test settings and
 * adjust their own copy where needed.
 */
#include <cstring>

#include <gtest/gtest.h>

#include "engine/clock.hpp"
#include "render/font_library.hpp"
#include "render/utf8.hpp"
#include "render/resources.hpp"
#include "render/run_loop.hpp"
#include "support.hpp"

namespace pq::render {
namespace {

using test::node;

TEST(Fonts, EveryCharacterOfTheGamesTextsHasAGlyph) {
    FontLibrary fonts(test::settings().font);
    // Captions, notices and table texts of the game, and the symbols it draws.
    const std::string texts =
        "背包副本皮肤神器角色登录注册账号密码确定取消上架成功升级升星战斗失败什么都没有获得胜利经验奖励"
        "风岚炎彬云雷韩电风宁莹火雷敏电引风影邪灵白焰流光风喜风咏风宝风启轩辕剑赤霄剑太阿剑七星龙渊剑纯钧剑"
        "血量速度攻击法伤防御力量身法智慧数量不能为0需要对应碎片个蓝锤成就职业五属性增加此角色系伤害"
        "☆●：，。！？、（）「」《》+-%/0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    // The loop has no step of its own because next_code_point moves `pos` past the character it
    // reads. `at` keeps the start, so a failure prints the whole character, three bytes for a
    // Chinese one.
    for (std::size_t pos = 0; pos < texts.size();) {
        const std::size_t at = pos;
        const char32_t cp = next_code_point(texts, pos);
        EXPECT_TRUE(fonts.has_glyph(cp)) << texts.substr(at, pos - at);
    }
}

TEST(Fonts, AFontNamedInTheSettingsThatCannotOpenFallsBackToTheSystem) {
    FontSettings settings = test::settings().font;
    settings.path = "/nonexistent/font.ttf";
    FontLibrary fonts(settings);
    EXPECT_NE(fonts.file().path, settings.path);
    // The replacement must also cover Chinese, so this needs a system font that has the character.
    EXPECT_TRUE(fonts.has_glyph(U'背'));
}

TEST(Window, TakesAUiScaleOfItsBaseSizeKeptWithinTheDisplay) {
    RenderSettings settings = test::settings();
    Resources resources(settings);
    Window window(resources);
    window.scale_to(0.5f);
    EXPECT_EQ(window.placement().size, (PixelSize{270, 480}));

    SDL_Rect display{};
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &display), 0);
    // The scale applies to the base of 540 x 960 and not to the current 270 x 480, so 4.0 asks for
    // 2160 x 3840 before the display limits it.
    window.scale_to(4.0f);  // taller than any display here
    const PixelSize size = window.placement().size;
    EXPECT_EQ(size.height, std::min(3840, display.h));
    // Whole pixels cannot keep the ratio exactly, hence the small tolerance.
    EXPECT_NEAR(static_cast<double>(size.width) / size.height, 540.0 / 960.0, 0.01) << "its shape kept";
    ASSERT_TRUE(window.placement().position);
}

TEST(Window, RunLoopStepsTheClockDrawsAndStopsWhenAsked) {
    RenderSettings settings = test::settings();
    settings.run_loop.vsync = false;
    settings.run_loop.frame_cap_fps = 0;
    Resources resources(settings);
    Window window(resources);
    EXPECT_EQ(window.viewport().output_width(), 540);

    auto root = test::canvas_root();
    root->image = engine::Image{"bg", {}, 1};
    auto& figure = root->add_child(node("figure", {0, 0}, {200, 200}));
    figure.image = engine::Image{"", {}, 1};
    // The figure starts in state 1, so finding 0 after the loop shows that the frames really moved
    // the animator on.
    figure.animator = engine::Animator{"figure_hero0", 1};

    int clicks = 0;
    auto& button = root->add_child(node("button", {0, 480}, {400, 200}));
    button.image = engine::Image{"button", {}, 1};
    button.button.emplace().add_listener([&] { ++clicks; });
    auto& field = root->add_child(node("field", {0, -480}, {400, 100}));
    field.input.emplace();

    // A click on the button (canvas 0, 480 is window 270, 240 at half scale), then one on
    // the field and some typing, as SDL delivers them.
    auto push_click = [](int x, int y) {
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event e{};
            e.type = type;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
            // SDL copies the event into its queue, so the local variable may go out of scope.
            SDL_PushEvent(&e);
        }
    };
    push_click(270, 240);
    // Window row 720 is 240 pixels below the centre, which is canvas -480, the middle of the
    // field. This click must come before the typed text so that the field is the one to receive
    // it.
    push_click(270, 720);
    SDL_Event typed{};
    typed.type = SDL_TEXTINPUT;
    // SDL's text buffer holds 32 bytes; these two characters take six and the closing zero.
    std::strcpy(typed.text.text, "风岚");
    SDL_PushEvent(&typed);

    engine::Clock clock;
    int frames = 0;
    const auto counting = clock.on_frame([&] { ++frames; });
    run_loop(window, clock, {[&] { return root.get(); }, [&] { return frames >= 40; }, nullptr, nullptr}, settings);
    // Exactly 40, so no further frame may run once the stop callback has returned true.
    EXPECT_EQ(frames, 40);
    EXPECT_EQ(figure.animator->zt, 0) << "frame ticks play the animator states";
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(field.input->text, "风岚");

    // A window point maps onto the canvas through the same letterbox as drawing.
    const engine::Vec2 centre = window.to_canvas(270, 480);
    // At half scale one window pixel is two canvas units, so the tolerance allows an error of one
    // pixel.
    EXPECT_NEAR(centre.x, 0, 2);
    EXPECT_NEAR(centre.y, 0, 2);
}

}  // namespace
}  // namespace pq::render
