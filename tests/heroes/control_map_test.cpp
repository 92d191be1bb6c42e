// Every control of these screens has its one action, and each plays the click sound once.
#include <gtest/gtest.h>

#include "app/feature_fixture.hpp"
#include "heroes/ids.hpp"

namespace pq::heroes {
namespace {

class ControlMapTest : public app::test_support::FeatureTest {
protected:
    ControlMapTest() {
        receive({"get_juese|0[0[11|0[0[12", "getwuqi|7[37[0[0[4[0[0[0|", "get_wupin|1[10[5[0[0[0"});
    }

    void expect_one_click(engine::Node& node, const std::string& what) {
        ASSERT_TRUE(node.button) << what;
        EXPECT_EQ(node.button->listener_count(), 1u) << what << " has one action";
        const int clicks = sound.clicks;
        node.button->click();
        EXPECT_EQ(sound.clicks, clicks + 1) << what;
    }
};

TEST_F(ControlMapTest, EveryControlClicksOnceAndDoesItsAction) {
    const engine::ControlId* controls[] = {
        // The roster's panels, star-up and the conversion.
        &hero_detail_panel, &convert_button, &star_up_panel, &first_material_slot, &second_material_slot,
        &star_up_confirm_button,
        // The attribute sheet, its points and professions, the bonus panel.
        &attributes_button, &attribute_panel, &hero_pet_switch, &add_strength_button, &add_agility_button,
        &add_intelligence_button, &reset_points_button, &profession_0_button, &profession_1_button,
        &profession_2_button, &profession_3_button, &bonus_panel_button, &bonus_panel, &hero_bonus_tab,
        &pet_bonus_tab, &raise_bonus_button,
        // The confirmation dialog and the actions it asks about from elsewhere.
        &confirm_dialog, &confirm_button, &sell_all_button, &sword_star_up_button, &sword_level_up_button,
        // The equipment page, its slots, the detail, the mutation panel.
        &to_items_button, &to_equipment_button, &hero_equipment_tab, &pet_equipment_tab, &weapon_slot, &ring_slot,
        &helmet_slot, &armour_slot, &boots_slot, &equipment_search_button, &equipment_detail_panel, &wear_button,
        &lock_button, &sell_button, &enhance_button, &rank_up_button, &mutation_button, &dismantle_button,
        &mutation_panel, &refine_button, &replace_button,
        // The backpack and the fruit panel.
        &items_button, &item_detail_panel, &item_search_button, &eat_fruit_button,
    };
    for (const engine::ControlId* control : controls) expect_one_click(at(*control), std::string(control->name));

    // The generated rows: each of a roster row's three buttons, a material, an item, a bag piece.
    engine::Node& hero_row = *game.list_button_juese[0];
    for (std::size_t b = 0; b < 3; ++b) expect_one_click(*hero_row.button_node_in(b), "roster button " + std::to_string(b));
    expect_one_click(*game.list_button_shengxing[0], "star-up material row");
    expect_one_click(*game.list_button_wupin[0], "backpack row");
    receive({"getwuqi|7[37[0[0[4[0[0[0|"});
    expect_one_click(at(equipment_bag).child(0), "equipment bag row");
}

}  // namespace
}  // namespace pq::heroes
