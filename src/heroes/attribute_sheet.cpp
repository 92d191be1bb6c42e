/*
 * Shows one attribute sheet for both the hero and the pet, and fills it from the server's replies.
 * Clicks only open or close the panel and send requests; the labels change when a reply arrives.
 * Both sheet replies first record whose sheet it is and then share one fill routine, so the side
 * on record and the values on screen change together. A separate reply updates the profession
 * label.
 */
#include "heroes/attribute_sheet.hpp"

#include <algorithm>
#include <string>

#include "app/denglu.hpp"
#include "heroes/hero_or_pet.hpp"
#include "heroes/ids.hpp"
#include "model/controller_tables.hpp"
#include "model/table_entry.hpp"
#include "net/request.hpp"
#include "ui/parts_of.hpp"
#include "ui/visibility.hpp"

namespace pq::heroes {

namespace {

// Sits between the value labels 0 to 13 and the resistance labels 15 to 18, and takes no value
// from the reply.
constexpr std::size_t switch_label = 14;
constexpr std::size_t first_mutation_label = 15;
constexpr std::size_t first_mutation_part = 15;
// The values of labels 0 to 13 sit in parts 1 to 14; a shorter reply fills fewer of them,
// keeping the last five parts for what follows them.
constexpr std::size_t parts_after_values = 5;

}  // namespace

AttributeSheet::AttributeSheet(app::denglu& controller) : controller_(controller) {
    // The handlers capture `this`, so the object has to stay at its address while the controller
    // can call them.
    controller_.wiring.at(app::WiringStep::arry_button, [this] {
        controller_.on_click(attributes_button, [this] {
            ui::Xianshi_dis(controller_.at(attribute_panel), 1);
            controller_.send_request("get_shuxing");
        });
        controller_.on_click(attribute_panel, [this] { ui::Xianshi_dis(controller_.at(attribute_panel), 0); });
        // Only asks for the other sheet; int_shuxing is left alone until the reply says which side
        // came.
        controller_.on_click(hero_pet_switch, [this] {
            controller_.send(net::Request("qiehuan_shuxing").empty().with_session(controller_.session()));
        });
    });
    controller_.on_reply("get_shuxing", [this](const net::Parts& parts) { get_shuxing(parts); });
    controller_.on_reply("get_chongwu", [this](const net::Parts& parts) { get_chongwu(parts); });
    controller_.on_reply("genggai_zhiye", [this](const net::Parts& parts) { genggai_zhiye(parts); });
}

std::string_view AttributeSheet::role_word() const { return int_shuxing == pet_side ? "宠物" : "角色"; }

void AttributeSheet::get_shuxing(const net::Parts& parts) {
    int_shuxing = hero_side;
    fill(parts);
}

void AttributeSheet::get_chongwu(const net::Parts& parts) {
    int_shuxing = pet_side;
    fill(parts);
    // Has to follow fill, which writes part 1 into label 0 under an empty caption; the heading
    // then replaces it.
    ui::set_label(controller_.at(attribute_sheet), 0, std::string(pet_heading));
}

void AttributeSheet::fill(const net::Parts& parts) {
    engine::Node& sheet = controller_.at(attribute_sheet);
    // The size test keeps the unsigned subtraction from wrapping on a short reply. A reply of 19
    // parts gives 14 values, one of 15 parts gives 10, and one of 5 or fewer gives none.
    const std::size_t values =
        parts.size() > parts_after_values ? std::min(parts.size() - parts_after_values, captions.size()) : 0;
    // Label i takes part i + 1, as part 0 is not a value.
    for (std::size_t i = 0; i < values; ++i) ui::set_label(sheet, i, std::string(captions[i]).append(parts[i + 1]));
    ui::set_label(sheet, switch_label, std::string(switch_caption));
    for (std::size_t i = 0; i < mutation_captions.size(); ++i)
        ui::set_label(sheet, first_mutation_label + i,
                      std::string(mutation_captions[i]).append(parts.at(first_mutation_part + i)));
}

void AttributeSheet::genggai_zhiye(const net::Parts& parts) {
    // Part 1 is an index into the profession table; one without an entry leaves the label as it
    // is.
    if (const auto* profession = model::table_entry(model::zhiye_str, parts.integer(1)))
        ui::set_label(controller_.at(profession_label), 0, "当前职业:" + std::string(*profession));
}

}  // namespace pq::heroes
