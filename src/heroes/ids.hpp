#pragma once

#include <array>

#include "app/ids.hpp"
#include "engine/control_id.hpp"

// The controls of the heroes, equipment and backpack screens. Sections, in order: the
// roster and its detail, star-up, the attribute sheet and professions, the bonus panel,
// the level bar, the confirmation dialog, the equipment page and its detail, the mutation
// panel, the backpack and its detail, the fruit panel.
namespace pq::heroes {

using engine::ControlId;
using engine::Needs;
using enum engine::ControlArray;

inline constexpr Needs hero_card_needs{.texts = 2, .images = 3};   ///< name, stars; card, frame, portrait
inline constexpr Needs slot_needs{.texts = 3, .images = 3};        ///< name, lock, "+n"; tint, frame, picture
inline constexpr Needs label_needs{.texts = 1};

// --- the roster and its detail ---------------------------------------------------------------
inline constexpr const ControlId& heroes_screen = app::heroes_screen;   ///< the roster; bar entry 4 opens it
inline constexpr const ControlId& hero_rows = app::hero_rows;           ///< the 40 roster rows
inline constexpr const ControlId& hero_row_template = app::hero_row_template;  ///< detail, star-up, line-up
inline constexpr ControlId hero_detail_panel{
    "hero_detail_panel", {arry_button4, 6}};  ///< one hero's detail; a tap outside closes it
inline constexpr ControlId hero_detail_card{
    "hero_detail_card", {arry_image, 37}, hero_card_needs};  ///< portrait, name and stars of the hero
inline constexpr ControlId star_bonus_label{
    "star_bonus_label", {arry_text, 115}, label_needs};  ///< "五属性增加:" and the star grade's bonus
inline constexpr ControlId hero_skill_label{
    "hero_skill_label", {arry_text, 116}, label_needs};  ///< the hero's skill line and the bonus
inline constexpr ControlId convert_button{
    "convert_button", {arry_button4, 5}};  ///< asks to convert the hero into another kind

// --- star-up ---------------------------------------------------------------------------------
inline constexpr ControlId star_up_panel{
    "star_up_panel", {arry_button4, 0}};  ///< raising a hero's stars; a tap outside closes it
inline constexpr ControlId star_up_hero{
    "star_up_hero", {arry_image, 36}, hero_card_needs};  ///< the hero being raised
inline constexpr ControlId first_material_slot{
    "first_material_slot", {arry_button4, 1}, hero_card_needs};  ///< same kind, same stars; lists them
inline constexpr ControlId second_material_slot{
    "second_material_slot", {arry_button4, 2}, hero_card_needs};  ///< same element, same stars; lists them
inline constexpr const ControlId& star_candidate_rows = app::star_candidate_rows;  ///< 40 material rows
inline constexpr const ControlId& star_candidate_template = app::star_candidate_template;  ///< image 2 the portrait
inline constexpr ControlId star_up_confirm_button{
    "star_up_confirm_button", {arry_button4, 4}};  ///< sends the star-up with both materials

// --- the attribute sheet and professions -----------------------------------------------------
inline constexpr ControlId attributes_button{
    "attributes_button", {arry_button, 39}};  ///< opens the sheet and asks for the attributes
inline constexpr ControlId attribute_panel{
    "attribute_panel", {arry_button, 70}};  ///< the sheet's dialog; a tap outside closes it
inline constexpr ControlId attribute_sheet{
    "attribute_sheet", {arry_image, 6}, {.texts = 19}};  ///< the 19 labels; label 14 the switch's caption
inline constexpr ControlId hero_pet_switch{
    "hero_pet_switch", {arry_button, 38}};  ///< switches the sheet between the hero and the pet
inline constexpr ControlId add_strength_button{
    "add_strength_button", {arry_button, 35}};  ///< asks to spend points on strength
inline constexpr ControlId add_agility_button{
    "add_agility_button", {arry_button, 36}};  ///< asks to spend points on agility
inline constexpr ControlId add_intelligence_button{
    "add_intelligence_button", {arry_button, 37}};  ///< asks to spend points on intelligence
inline constexpr ControlId reset_points_button{
    "reset_points_button", {arry_button, 40}};  ///< asks to reset the points
inline constexpr ControlId profession_label{
    "profession_label", {arry_text, 114}, label_needs};  ///< "当前职业:" and the profession
inline constexpr ControlId profession_0_button{
    "profession_0_button", {arry_button3, 45}};  ///< asks to become 风
inline constexpr ControlId profession_1_button{
    "profession_1_button", {arry_button3, 46}};  ///< asks to become 火
inline constexpr ControlId profession_2_button{
    "profession_2_button", {arry_button3, 47}};  ///< asks to become 雷
inline constexpr ControlId profession_3_button{
    "profession_3_button", {arry_button3, 48}};  ///< asks to become 电

// --- the bonus panel -------------------------------------------------------------------------
inline constexpr const ControlId& bonus_panel_button = app::bonus_panel_button;  ///< opens the bonus panel
inline constexpr ControlId bonus_panel{
    "bonus_panel", {arry_button2, 81}};  ///< the attribute bonus; a tap outside closes it
inline constexpr const ControlId& hero_bonus_tab = app::hero_bonus_tab;  ///< the hero's bonus
inline constexpr const ControlId& pet_bonus_tab = app::pet_bonus_tab;    ///< the pet's bonus
inline constexpr ControlId bonus_label{
    "bonus_label", {arry_text, 57}, label_needs};  ///< "当前三维和速度加成:" and the percent
inline constexpr ControlId raise_bonus_button{
    "raise_bonus_button", {arry_button2, 42}};  ///< raises the bonus of the tab shown

// --- the level bar ---------------------------------------------------------------------------
inline constexpr ControlId level_label{
    "level_label", {arry_text, 117}, label_needs};  ///< "Lv:" level, experience / needed
inline constexpr ControlId experience_fill{
    "experience_fill", {arry_image, 39}, {.images = 1}};  ///< the bar, filled by experience / needed

// --- the confirmation dialog -----------------------------------------------------------------
inline constexpr ControlId confirm_dialog{
    "confirm_dialog", {arry_button, 41}};  ///< asks before a costly action; a tap outside cancels
inline constexpr ControlId confirm_title{"confirm_title", {arry_text, 11}, label_needs};      ///< what is asked
inline constexpr ControlId confirm_message{"confirm_message", {arry_text, 14}, label_needs};  ///< what it costs
inline constexpr ControlId amount_field{
    "amount_field", {InputField, 20}, {.inputs = 1}};  ///< how many points; shown for points only
inline constexpr ControlId confirm_button{"confirm_button", {arry_button, 42}};  ///< sends the asked action
inline constexpr ControlId sell_all_button{
    "sell_all_button", {arry_button, 69}};  ///< asks to sell every bag piece not worn or locked
inline constexpr ControlId sword_star_up_button{
    "sword_star_up_button", {arry_button3, 36}};  ///< asks to raise the chosen sword's stars
inline constexpr ControlId sword_level_up_button{
    "sword_level_up_button", {arry_button3, 37}};  ///< asks to raise the chosen sword's level

// --- the equipment page ----------------------------------------------------------------------
inline constexpr const ControlId& equipment_screen = app::equipment_screen;  ///< slots and bag
inline constexpr const ControlId& items_screen = app::items_screen;          ///< the backpack's items
inline constexpr ControlId to_items_button{
    "to_items_button", {arry_button3, 49}};  ///< from the equipment to the items
inline constexpr ControlId to_equipment_button{
    "to_equipment_button", {arry_button3, 50}};  ///< from the items to the equipment
inline constexpr const ControlId& hero_equipment_tab = ui::ids::equipment_tab_hero;  ///< what the hero wears
inline constexpr const ControlId& pet_equipment_tab = ui::ids::equipment_tab_pet;    ///< what the pet wears
inline constexpr ControlId weapon_slot{"weapon_slot", {arry_button, 73}, slot_needs};  ///< slot 1, the weapon
inline constexpr ControlId ring_slot{"ring_slot", {arry_button, 74}, slot_needs};      ///< slot 2, the ring
inline constexpr ControlId helmet_slot{"helmet_slot", {arry_button, 75}, slot_needs};  ///< slot 3, the helmet
inline constexpr ControlId armour_slot{"armour_slot", {arry_button, 76}, slot_needs};  ///< slot 4, the armour
inline constexpr ControlId boots_slot{"boots_slot", {arry_button, 77}, slot_needs};    ///< slot 5, the boots
inline constexpr ControlId metal_button{"metal_button", {arry_button, 108}, label_needs};  ///< 金 and its points
inline constexpr ControlId wood_button{"wood_button", {arry_button, 109}, label_needs};    ///< 木 and its points
inline constexpr ControlId water_button{"water_button", {arry_button, 110}, label_needs};  ///< 水 and its points
inline constexpr ControlId fire_button{"fire_button", {arry_button, 111}, label_needs};    ///< 火 and its points
inline constexpr ControlId earth_button{"earth_button", {arry_button, 112}, label_needs};  ///< 土 and its points
inline constexpr ControlId element_caption{
    "element_caption", {arry_text, 23}, label_needs};  ///< what an element's points give; cleared on a redraw
inline constexpr ControlId equipment_count_label{
    "equipment_count_label", {arry_text, 19}, label_needs};  ///< how many pieces, of 40
inline constexpr ControlId equipment_bag{
    "equipment_bag", {fuqinC_sz, 5}};  ///< a row per piece nobody wears, rebuilt on each redraw
inline constexpr ControlId equipment_row_template{
    "equipment_row_template", {arry_button, 51}, {.texts = 4, .images = 3}};  ///< name, lock, "交", "+n"
inline constexpr ControlId equipment_id_field{
    "equipment_id_field", {InputField, 7}, {.inputs = 1}};  ///< an equipment identifier to look up
inline constexpr ControlId equipment_search_button{
    "equipment_search_button", {arry_button, 64}};  ///< looks the identifier up

// --- one piece's detail ----------------------------------------------------------------------
inline constexpr ControlId equipment_detail_panel{
    "equipment_detail_panel", {arry_button, 54}};  ///< the piece beside the one worn; a tap outside closes
inline constexpr ControlId equipment_title{
    "equipment_title", {arry_text, 15}, label_needs};  ///< name, identifier and element tags
inline constexpr ControlId equipment_tradable_mark{
    "equipment_tradable_mark", {arry_image, 25}};  ///< shown when the piece can be traded
inline constexpr ControlId equipment_level_label{
    "equipment_level_label", {arry_text, 82}, label_needs};  ///< "Lv:" level and the rank
inline constexpr ControlId equipment_statistics{
    "equipment_statistics", {arry_image, 12}, {.texts = 15}};  ///< worn (odd) beside this piece (even), 3..14
inline constexpr ControlId wear_button{"wear_button", {arry_button, 57}};  ///< wears or takes off
inline constexpr ControlId lock_button{"lock_button", {arry_button, 58}};  ///< locks or unlocks
inline constexpr ControlId sell_button{"sell_button", {arry_button, 59}};  ///< sells
inline constexpr const ControlId& enhance_button = app::enhance_button;    ///< enhances
inline constexpr ControlId rank_up_button{"rank_up_button", {arry_button3, 3}};  ///< raises the rank
inline constexpr ControlId mutation_button{
    "mutation_button", {arry_button, 56}};  ///< opens the mutation panel and asks for both mutations
inline constexpr ControlId dismantle_button{
    "dismantle_button", {arry_button2, 98}};  ///< asks to dismantle a red piece
inline constexpr ControlId share_button{
    "share_button", {arry_button, 94}};  ///< shares the piece in the chat, where others can tap it
inline constexpr ControlId sale_price_field{
    "sale_price_field", {InputField, 6}, {.inputs = 1}};  ///< the asking price for the market
inline constexpr ControlId list_for_sale_button{
    "list_for_sale_button", {arry_button, 55}};  ///< offers the piece on the market at that price

// --- the mutation panel ----------------------------------------------------------------------
inline constexpr ControlId mutation_panel{
    "mutation_panel", {arry_button2, 83}};  ///< refining the mutation; a tap outside closes it
inline constexpr ControlId current_mutation_label{
    "current_mutation_label", {arry_text, 60}, label_needs};  ///< the piece's mutation
inline constexpr ControlId refined_mutation_label{
    "refined_mutation_label", {arry_text, 59}, label_needs};  ///< the last refining's result
inline constexpr ControlId refine_button{"refine_button", {arry_button2, 84}};    ///< refines once more
inline constexpr ControlId replace_button{"replace_button", {arry_button2, 85}};  ///< takes the refined one

// --- the backpack and one stack's detail -----------------------------------------------------
inline constexpr ControlId items_button{"items_button", {arry_button2, 0}};  ///< opens the items
inline constexpr const ControlId& backpack_rows = app::backpack_rows;          ///< the 32 item rows
inline constexpr const ControlId& item_row_template = app::item_row_template;  ///< name, count, mark
inline constexpr ControlId item_detail_panel{
    "item_detail_panel", {arry_button2, 3}};  ///< one stack's detail; a tap outside closes it
inline constexpr ControlId item_name_label{"item_name_label", {arry_text, 27}, label_needs};  ///< the kind's name
inline constexpr ControlId item_description_label{
    "item_description_label", {arry_text, 24}, label_needs};  ///< what the kind is for
inline constexpr ControlId item_count_label{"item_count_label", {arry_text, 25}, label_needs};    ///< how many held
inline constexpr ControlId item_offered_label{"item_offered_label", {arry_text, 26}, label_needs};  ///< how many offered
inline constexpr ControlId item_price_label{"item_price_label", {arry_text, 28}, label_needs};  ///< the offer's price
inline constexpr ControlId item_tradable_mark{
    "item_tradable_mark", {arry_image, 26}};  ///< shown when the stack can be traded
inline constexpr ControlId chest_count_label{
    "chest_count_label", {arry_text, 12}, label_needs};  ///< how many chests; set when items are spent
inline constexpr ControlId item_search_field{
    "item_search_field", {InputField, 21}, {.inputs = 1}};  ///< an item name to search for
inline constexpr ControlId item_search_button{"item_search_button", {arry_button2, 74}};  ///< sends the search
inline constexpr ControlId item_price_field{
    "item_price_field", {InputField, 13}, {.inputs = 1}};  ///< the unit price of an offer
inline constexpr ControlId item_quantity_field{
    "item_quantity_field", {InputField, 14}, {.inputs = 1}};  ///< how many of the stack to offer
inline constexpr ControlId list_item_button{
    "list_item_button", {arry_button2, 4}};  ///< offers that many on the market at that price

// --- the fruit panel -------------------------------------------------------------------------
inline constexpr ControlId fruit_count_label{
    "fruit_count_label", {arry_text, 6}, label_needs};  ///< fruits held and offered
inline constexpr ControlId fruit_hint_label{
    "fruit_hint_label", {arry_text, 7}, label_needs};  ///< the attribute now and what the next raise needs
inline constexpr ControlId fruit_price_field{
    "fruit_price_field", {InputField, 4}, {.inputs = 1}};  ///< the fruit offer's price, as the server suggests
inline constexpr ControlId eat_fruit_button{"eat_fruit_button", {arry_button, 17}};  ///< eats one fruit
inline constexpr ControlId fruit_quantity_field{
    "fruit_quantity_field", {InputField, 3}, {.inputs = 1}};  ///< how many fruits to offer
inline constexpr ControlId list_fruit_button{
    "list_fruit_button", {arry_button, 18}};  ///< offers that many fruits at the price field's price

/// Every declaration above, for the check that the scene has them.
inline constexpr std::array all_heroes_controls{
    &heroes_screen, &hero_rows, &hero_row_template, &hero_detail_panel, &hero_detail_card, &star_bonus_label,
    &hero_skill_label, &convert_button, &star_up_panel, &star_up_hero, &first_material_slot,
    &second_material_slot, &star_candidate_rows, &star_candidate_template, &star_up_confirm_button,
    &attributes_button, &attribute_panel, &attribute_sheet, &hero_pet_switch, &add_strength_button,
    &add_agility_button, &add_intelligence_button, &reset_points_button, &profession_label, &profession_0_button,
    &profession_1_button, &profession_2_button, &profession_3_button, &bonus_panel_button, &bonus_panel,
    &hero_bonus_tab, &pet_bonus_tab, &bonus_label, &raise_bonus_button, &level_label, &experience_fill,
    &confirm_dialog, &confirm_title, &confirm_message, &amount_field, &confirm_button, &sell_all_button,
    &sword_star_up_button, &sword_level_up_button, &equipment_screen, &items_screen, &to_items_button,
    &to_equipment_button, &hero_equipment_tab, &pet_equipment_tab, &weapon_slot, &ring_slot, &helmet_slot,
    &armour_slot, &boots_slot, &metal_button, &wood_button, &water_button, &fire_button, &earth_button,
    &element_caption, &equipment_count_label, &equipment_bag, &equipment_row_template, &equipment_id_field,
    &equipment_search_button, &equipment_detail_panel, &equipment_title, &equipment_tradable_mark,
    &equipment_level_label, &equipment_statistics, &wear_button, &lock_button, &sell_button, &enhance_button,
    &rank_up_button, &mutation_button, &dismantle_button, &share_button, &sale_price_field, &list_for_sale_button, &mutation_panel, &current_mutation_label,
    &refined_mutation_label, &refine_button, &replace_button, &items_button, &backpack_rows, &item_row_template,
    &item_detail_panel, &item_name_label, &item_description_label, &item_count_label, &item_offered_label,
    &item_price_label, &item_tradable_mark, &chest_count_label, &item_search_field, &item_search_button,
    &item_price_field, &item_quantity_field, &list_item_button, &fruit_count_label, &fruit_hint_label,
    &fruit_price_field, &eat_fruit_button, &fruit_quantity_field, &list_fruit_button,
};

/// The five slots in slot order 1 to 5; slot s holds pieces of kind s - 1.
inline constexpr std::array<const ControlId*, 5> equipment_slots{&weapon_slot, &ring_slot, &helmet_slot,
                                                                  &armour_slot, &boots_slot};
/// The five element buttons, in element order.
inline constexpr std::array<const ControlId*, 5> element_buttons{&metal_button, &wood_button, &water_button,
                                                                  &fire_button, &earth_button};
/// The four profession buttons, in profession order.
inline constexpr std::array<const ControlId*, 4> profession_buttons{&profession_0_button, &profession_1_button,
                                                                     &profession_2_button, &profession_3_button};

}  // namespace pq::heroes
