/*
 * Drives the menu bar with button clicks on a loaded test scene and checks the result from
 * outside. The fixture wires the bar to callbacks that log strings instead of sending anything,
 * and installs an audio output that counts plays. The tests press controls, then compare the
 * selected index, the look of the entries, the shown panels and the log. The index is -1 when
 * nothing is selected. Looks are worked out from the nodes themselves, so an index that disagrees
 * with the drawing fails.
 */
#include "ui/menu_bar.hpp"

#include <gtest/gtest.h>

#include "test_scene.hpp"
#include "ui/highlight.hpp"
#include "ui/ids.hpp"
#include "ui/visibility.hpp"

namespace pq::ui {
namespace {

using engine::Color;
using engine::Node;

/// Counts the click sounds.
class CountingOutput : public engine::AudioOutput {
public:
    void play(const engine::AudioSource&) override { ++plays; }
    void stop(const engine::AudioSource&) override {}
    void volume_changed(const engine::AudioSource&) override {}
    int plays = 0;
};

const engine::SpriteSet& sprites() {
    // "fuben" is missing on purpose: its icon must come out empty.
    static const engine::SpriteSet set{"down", "down_y", "tuichuX", "beibao", "pifu", "shenqi", "juese"};
    return set;
}

class MenuBarTest : public ::testing::Test {
protected:
    MenuBarTest() {
        engine::AudioSource::set_output(&output);
        bar.build_lists();
        bar.wire(anniu, MenuOpened{
                            .backpack = [this] { sent.push_back("wuqi_dis 0, get_baodi"); },
                            .dungeon = [this] { sent.push_back("get_fuben"); },
                            .skins = [this] { sent.push_back("get_pifu"); },
                            .artifacts = [this] { sent.push_back("get_shenqi"); },
                            .heroes = [this] { sent.push_back("get_juese"); },
                        });
        bar.caidan_is();  // as start-up ends
    }
    // The output is set on the AudioSource class itself, not on one source. The destructor body
    // runs before the members are destroyed, so the pointer is cleared while output still exists;
    // otherwise it would dangle once the test ends.
    ~MenuBarTest() override { engine::AudioSource::set_output(nullptr); }

    void press(engine::Control control) { world.at(control).button->click(); }

    // "resting", "selected" or "dimmed", read from the button itself.
    std::string look(int entry) {
        Node& b = *bar.list_button_caidan_anniu.at(static_cast<std::size_t>(entry));
        const auto& name = bar.name_sz.at(static_cast<std::size_t>(entry));
        const auto& icon = bar.pic_sz.at(static_cast<std::size_t>(entry));
        const std::string expected_icon = sprites().has(icon) ? icon : "";
        const auto background = b.image_in(0)->sprite;
        const auto shown_icon = b.image_in(1)->sprite;
        const Color tint = b.image_in(1)->color;
        const auto caption = b.text_in(0)->text;
        if (background == "down_y" && shown_icon == "tuichuX" && tint == Color::grey(1) && caption.empty())
            return "selected";
        // Resting and dimmed entries share background, icon and caption, so the tint alone tells
        // them apart: grey 1 is resting, grey 0.39607844 is dimmed. Any other tint falls through
        // to the "broken" text.
        if (background == "down" && shown_icon == expected_icon && caption == name) {
            if (tint == Color::grey(1)) return "resting";
            if (tint == Color::grey(0.39607844f)) return "dimmed";
        }
        // The tint is left out here, so a message whose three parts all look right points to a
        // wrong tint.
        return "broken: " + background + "/" + shown_icon + "/" + caption;
    }

    std::vector<std::string> looks() {
        std::vector<std::string> all;
        for (int i = 0; i < MenuBar::entry_count; ++i) all.push_back(look(i));
        return all;
    }

    std::vector<bool> panels_shown() {
        std::vector<bool> shown;
        for (Node* panel : bar.list_button_caidan) shown.push_back(is_shown(*panel));
        return shown;
    }

    // Members are built in declaration order, and bar takes its scene from world, so world must
    // stay above it.
    test::TestScene world;
    CountingOutput output;
    engine::AudioSource anniu{"anniu", false};
    MenuBar bar{*world.scene, sprites()};
    std::vector<std::string> sent;
};

// There are five entries but six panels. Vector equality compares sizes too, so a new entry or
// panel needs its count changed here.
const std::vector<std::string> resting(5, "resting");
const std::vector<bool> all_hidden(6, false);

TEST_F(MenuBarTest, StartsAtRestWithEveryPanelHidden) {
    EXPECT_EQ(bar.caidan_xz, -1);
    EXPECT_EQ(looks(), resting);
    EXPECT_EQ(panels_shown(), all_hidden);
    // The missing icon is simply empty.
    EXPECT_EQ(bar.list_button_caidan_anniu[1]->image_in(1)->sprite, "");
}

TEST_F(MenuBarTest, PressingAnEntryTwiceOpensThenClosesEverything) {
    press(ids::menu_dungeon);
    EXPECT_EQ(bar.caidan_xz, 1);
    EXPECT_EQ(looks(), (std::vector<std::string>{"dimmed", "selected", "dimmed", "dimmed", "dimmed"}));
    EXPECT_TRUE(is_shown(world.at(ids::dungeon_panel)));
    EXPECT_EQ(sent, std::vector<std::string>{"get_fuben"});

    // With entry 1 already selected, the same press now means close: the index goes 1 to -1 and
    // the opening callback is not run again.
    press(ids::menu_dungeon);
    EXPECT_EQ(bar.caidan_xz, -1);
    EXPECT_EQ(looks(), resting);
    EXPECT_EQ(panels_shown(), all_hidden);
    EXPECT_EQ(sent, std::vector<std::string>{"get_fuben"});  // nothing more sent
    EXPECT_EQ(output.plays, 2);                              // but both presses clicked
}

TEST_F(MenuBarTest, SwitchingEntriesClosesTheOpenPanelAndOpensTheNewOne) {
    press(ids::menu_dungeon);
    press(ids::menu_heroes);
    EXPECT_EQ(bar.caidan_xz, 4);
    EXPECT_EQ(looks(), (std::vector<std::string>{"dimmed", "dimmed", "dimmed", "dimmed", "selected"}));
    EXPECT_FALSE(is_shown(world.at(ids::dungeon_panel)));
    EXPECT_TRUE(is_shown(world.at(ids::heroes_panel)));
    EXPECT_EQ(sent, (std::vector<std::string>{"get_fuben", "get_juese"}));
}

TEST_F(MenuBarTest, EachEntryRunsItsOwnOpeningStep) {
    press(ids::menu_backpack);
    EXPECT_TRUE(is_shown(world.at(ids::equipment_panel)));
    EXPECT_EQ(world.at(ids::equipment_tab_hero).image_in(0)->color, chosen_background);
    EXPECT_EQ(world.at(ids::equipment_tab_pet).image_in(0)->color, not_chosen_background);
    press(ids::menu_skins);
    press(ids::menu_artifacts);
    EXPECT_EQ(panels_shown(), all_hidden);  // these two open their panels when the server answers
    EXPECT_EQ(sent, (std::vector<std::string>{"wuqi_dis 0, get_baodi", "get_pifu", "get_shenqi"}));
}

TEST_F(MenuBarTest, EveryCloseButtonRestsTheBarAndHidesItsPanel) {
    const std::vector<std::pair<engine::Control, engine::Control>> closes{
        {ids::close_rebirth, ids::rebirth_panel},     {ids::close_heroes, ids::heroes_panel},
        {ids::close_artifacts, ids::artifacts_panel}, {ids::close_skins, ids::skins_panel},
        {ids::close_dungeon, ids::dungeon_panel},     {ids::close_items, ids::items_panel},
        {ids::close_equipment, ids::equipment_panel}};
    for (const auto& [close, panel] : closes) {
        // Each round needs the bar at -1 here, or this press would close the heroes entry instead
        // of selecting it. The previous round's close button provides that.
        press(ids::menu_heroes);
        // The heroes press does not open the other panels, so the panel under test is shown by
        // hand; otherwise the hidden check below could pass without the close button doing
        // anything.
        Xianshi_dis(world.at(panel), 1);
        // Read after the menu press, so the difference counts the close button's click alone.
        const int plays = output.plays;
        press(close);
        EXPECT_EQ(bar.caidan_xz, -1) << to_string(close);
        EXPECT_EQ(looks(), resting) << to_string(close);
        EXPECT_FALSE(is_shown(world.at(panel))) << to_string(close);
        EXPECT_EQ(output.plays, plays + 1) << to_string(close);
    }
}

TEST_F(MenuBarTest, AfterItsCloseButtonTheHeroesEntryOpensAgainAtOnce) {
    press(ids::menu_heroes);
    press(ids::close_heroes);
    // If closing had left the index at 4, this press would count as a second one on the open entry
    // and close it, leaving -1 and a single "get_juese" in the log.
    press(ids::menu_heroes);
    EXPECT_EQ(bar.caidan_xz, 4);
    EXPECT_TRUE(is_shown(world.at(ids::heroes_panel)));
    EXPECT_EQ(sent, (std::vector<std::string>{"get_juese", "get_juese"}));
}

}  // namespace
}  // namespace pq::ui
