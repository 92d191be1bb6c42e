// The UI scale button of the "more" panel: the next scale, remembered, asked of the platform.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/feature_fixture.hpp"
#include "app/ids.hpp"
#include "engine/ui_scale.hpp"

namespace pq::app {
namespace {

using namespace test_support;

// 130 is not among the choices, so it counts as 100 and the next is 125; -4 likewise gives the
// factor 1.
TEST(UiScale, ChoicesGoRoundAndUnknownOnesCountAsTheFirst) {
    EXPECT_EQ(engine::UiScale::next(100), 125);
    EXPECT_EQ(engine::UiScale::next(200), 100);
    EXPECT_EQ(engine::UiScale::next(130), 125);
    EXPECT_EQ(engine::UiScale::caption(150), "1.5×");
    EXPECT_FLOAT_EQ(engine::UiScale::factor(-4), 1.0f);
}

class UiScaleSettingTest : public FeatureTest {};

TEST_F(UiScaleSettingTest, EachTapTakesTheNextScaleRemembersItAndSizesTheWindow) {
    engine::Node& button = *game.scene.find_node(ui_scale_button_name);
    EXPECT_EQ(label(button), "界面缩放 1×");
    std::vector<std::string> captions;
    // Four taps go once round the choices, 100 to 125, 150, 200 and back to 100, so the last
    // caption equals the one at the start.
    for (int tap = 0; tap < 4; ++tap) {
        this->tap(button);
        captions.push_back(label(button));
    }
    EXPECT_EQ(captions, (std::vector<std::string>{"界面缩放 1.25×", "界面缩放 1.5×", "界面缩放 2×", "界面缩放 1×"}));
    // Exact comparison works because these four factors have exact binary forms.
    EXPECT_EQ(device.platform.window_scales, (std::vector<float>{1.25f, 1.5f, 2.0f, 1.0f}));
    EXPECT_EQ(device.stored().get_int("ui_scale"), 100);
    // One more tap proves that storing goes on after the round has closed.
    this->tap(button);
    EXPECT_EQ(device.stored().get_int("ui_scale"), 125);
}

}  // namespace
}  // namespace pq::app
