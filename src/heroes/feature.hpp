/*
 * Builds the hero, equipment, backpack and relic modules around one shared controller and holds
 * them as plain members. The constructor has no work of its own: it hands each module the
 * controller and, where a module works with another, that earlier module as well.
 */
#pragma once

#include "heroes/attribute_sheet.hpp"
#include "heroes/backpack.hpp"
#include "heroes/bonus_panel.hpp"
#include "heroes/confirmation_dialog.hpp"
#include "heroes/divine_artifacts.hpp"
#include "heroes/element_points.hpp"
#include "heroes/equipment_detail.hpp"
#include "heroes/equipment_list.hpp"
#include "heroes/fruit_panel.hpp"
#include "heroes/immortal_swords.hpp"
#include "heroes/impressions.hpp"
#include "heroes/level_bar.hpp"
#include "heroes/magic_treasures.hpp"
#include "heroes/mutation_panel.hpp"
#include "heroes/roster.hpp"
#include "heroes/star_up.hpp"

namespace pq::heroes {

/// The modules of heroes, equipment, backpack and relics, made in the order they depend on one
/// another; each adds its replies and its wiring to the controller as it is made.
struct Feature {
    // Members are initialised in their declaration order below, whatever the order of this list,
    // so a module passed to another must be declared above it.
    explicit Feature(app::denglu& controller)
        : roster(controller),
          star_up(controller, roster),
          attribute_sheet(controller),
          bonus_panel(controller),
          level_bar(controller),
          equipment(controller),
          equipment_detail(controller, equipment),
          mutation_panel(controller, equipment),
          backpack(controller),
          fruit_panel(controller),
          confirmation(controller, roster, attribute_sheet, equipment),
          swords(controller),
          treasures(controller, backpack),
          impressions(controller, backpack),
          artifacts(controller),
          elements(controller, equipment) {}

    Roster roster;
    StarUp star_up;
    AttributeSheet attribute_sheet;
    BonusPanel bonus_panel;
    LevelBar level_bar;
    // Passed to equipment_detail, mutation_panel, confirmation and elements, so it stays above all
    // four.
    EquipmentList equipment;
    EquipmentDetail equipment_detail;
    MutationPanel mutation_panel;
    // Passed to treasures and impressions, so it stays above both.
    Backpack backpack;
    FruitPanel fruit_panel;
    // Takes roster, attribute_sheet and equipment, which must already be constructed here.
    ConfirmationDialog confirmation;
    ImmortalSwords swords;
    MagicTreasures treasures;
    Impressions impressions;
    DivineArtifacts artifacts;
    ElementPoints elements;
};

}  // namespace pq::heroes
