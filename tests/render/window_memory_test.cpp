// The window's size and place from one run to the next, and the UI scale that sizes it.
#include "render/window_memory.hpp"

#include <gtest/gtest.h>

#include "engine/ui_scale.hpp"
#include "support/temp_folder.hpp"

namespace pq::render {
namespace {

TEST(WindowMemory, TheWindowOpensAsItWasLeftOrAtTheChosenScale) {
    test::TempFolder folder;
    engine::Preferences preferences(folder.path());
    RenderSettings settings;  // 540 x 960

    // The folder is new and holds no preferences, so the given settings come back unchanged and
    // without a position.
    RenderSettings first = WindowMemory::restored(settings, preferences);
    EXPECT_EQ(first.window, (PixelSize{540, 960}));
    EXPECT_FALSE(first.window_position);

    preferences.set_int(engine::UiScale::preference_key, 150);
    // 150 is a percentage of the base size: 540 x 1.5 = 810 and 960 x 1.5 = 1440.
    EXPECT_EQ(WindowMemory::restored(settings, preferences).window, (PixelSize{810, 1440}));
    preferences.set_int(engine::UiScale::preference_key, 130);  // not a choice the game offers
    // An unknown scale is ignored as a whole, giving the base size and not 702 x 1248.
    EXPECT_EQ(WindowMemory::restored(settings, preferences).window, (PixelSize{540, 960}));

    WindowMemory::remember({{700, 1200}, PixelPoint{-1500, 40}}, preferences);
    const RenderSettings again = WindowMemory::restored(settings, preferences);
    EXPECT_EQ(again.window, (PixelSize{700, 1200})) << "a size the player gave beats the scale";
    // The base stays at the size from the settings although the window opens at 700 x 1200, so a
    // UI scale still has the original size to start from.
    EXPECT_EQ(again.window_base, (PixelSize{540, 960}));
    ASSERT_TRUE(again.window_position);
    EXPECT_EQ(again.window_position->x, -1500);  // a display left of the first one
    EXPECT_EQ(again.window_position->y, 40);
}

TEST(WindowMemory, ValuesNoWindowCouldHaveAreIgnored) {
    const struct {
        int width, height, x, y;
    } damaged[] = {{0, 960, 0, 0}, {540, -5, 0, 0}, {100000, 960, 0, 0}, {540, 960, 0, 99999999}};
    // Each row gets a folder of its own, so no value stored for one case can reach the next.
    for (const auto& d : damaged) {
        test::TempFolder folder;
        engine::Preferences preferences(folder.path());
        preferences.set_int(WindowMemory::width_key, d.width);
        preferences.set_int(WindowMemory::height_key, d.height);
        preferences.set_int(WindowMemory::x_key, d.x);
        preferences.set_int(WindowMemory::y_key, d.y);
        const RenderSettings restored = WindowMemory::restored(RenderSettings{}, preferences);
        EXPECT_EQ(restored.window, (PixelSize{540, 960})) << d.width << "x" << d.height;
        // Size and position are judged separately. The first three rows have a bad size but keep
        // their position of 0, 0; the last has a good size and loses only its position.
        EXPECT_EQ(restored.window_position.has_value(), d.y == 0) << d.y;
    }
}

}  // namespace
}  // namespace pq::render
