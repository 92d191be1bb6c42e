/*
 * Fills a hero card's picture and labels from one hero record, looking the name up by the hero's
 * jid.
 */
#include "heroes/hero_card.hpp"

#include <string>

#include "app/denglu.hpp"
#include "model/record_display.hpp"
#include "model/table_entry.hpp"
#include "ui/parts_of.hpp"

namespace pq::heroes {

namespace {

// Positions among the card's images and labels; hero_card_needs declares three images and two
// texts, which covers them.
constexpr std::size_t card_portrait = 2;
constexpr std::size_t card_name = 0;
constexpr std::size_t card_stars = 1;

}  // namespace

void fill_hero_card(const app::denglu& controller, engine::Node& card, const model::juese& hero) {
    controller.set_sprite(ui::picture(card, card_portrait), model::juese_portrait(hero));
    if (const auto* name = model::table_entry(model::globe::juese_name_sz, hero.jid))
        ui::set_label(card, card_name, std::string(*name));
    ui::set_label(card, card_stars, model::juese_stars(hero));
}

}  // namespace pq::heroes
