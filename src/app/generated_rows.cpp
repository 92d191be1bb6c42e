/*
 * Clones row templates into their containers, driven by one table that gives each list its row
 * count, template, container and first caption. build_rows() walks that table, while
 * build_battle_slots() places the fighters from fixed coordinates. Both append to lists in the
 * controller or its `globe`, where a row's place in the list is its index. Neither clears a list
 * first, so a second call would add the rows again.
 */
#include "app/generated_rows.hpp"

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "app/denglu.hpp"
#include "app/ids.hpp"
#include "model/controller_tables.hpp"
#include "net/wire.hpp"

namespace pq::app {

namespace {

using engine::Node;

/// What a row starts with, by its index.
using Caption = std::function<void(Node& row, int index)>;

// A row without a label is left as it is.
void first_label(Node& row, std::string_view text) {
    if (engine::Text* label = row.text_in(0)) label->text = std::string(text);
}

// Captions count from 1 while indices count from 0: index 0 shows 1, and index 19, the last room
// tier, shows 20.
const Caption row_number = [](Node& row, int index) { first_label(row, net::render_int(index + 1)); };
// Overwrites whatever text the clone brought from its template.
const Caption blank = [](Node& row, int) { first_label(row, ""); };
// An empty function, which build_rows() skips, so the clone keeps the template's own text.
const Caption unchanged = nullptr;

// Each entry sets exactly one of `list` and `shared`; build_rows() follows `shared` whenever
// `list` is null.
struct RowSet {
    std::vector<Node*> denglu::* list = nullptr;          // a list of the controller ...
    std::vector<Node*> model::globe::* shared = nullptr;  // ... or one of the shared state
    const char* name;
    int rows;
    const engine::ControlId* template_id;
    const engine::ControlId* container;
    Caption caption;
};

std::vector<RowSet> row_sets() {
    using model::globe;
    // Some captions look up a table by row index, so those row counts must not exceed the table's
    // length: 13 for wuqi_name1_sz, 39 for shenqi_name_sz and 8 for the fabao tables.
    return {
        {&denglu::list_button_xzfj, nullptr, "list_button_xzfj", 20, &tier_button_template, &room_tier_rows, row_number},
        {&denglu::list_button_tian, nullptr, "list_button_tian", 80, &field_button_template, &field_rows,
         [](Node& row, int index) { first_label(row, "灵田" + net::render_int(index + 1)); }},
        {&denglu::list_button_wqxz, nullptr, "list_button_wqxz", 13, &tier_button_template, &market_level_rows,
         [](Node& row, int index) { first_label(row, globe::wuqi_name1_sz[static_cast<std::size_t>(index)]); }},
        {nullptr, &globe::list_button_rizhi, "list_button_rizhi", 15, &log_row_template, &log_rows, blank},
        {nullptr, &globe::list_button_rizhi_dis, "list_button_rizhi_dis", 15, &log_row_template, &log_copy_rows, blank},
        {&denglu::list_button_wupin, nullptr, "list_button_wupin", 32, &item_row_template, &backpack_rows, unchanged},
        {&denglu::list_button_jy_wupin, nullptr, "list_button_jy_wupin", 32, &item_row_template, &market_item_rows,
         unchanged},
        {&denglu::list_button_shenqi, nullptr, "list_button_shenqi", 39, &artifact_template, &artifact_rows,
         [](Node& row, int index) {
             first_label(row, globe::shenqi_name_sz[static_cast<std::size_t>(index)]);
             if (engine::Text* count = row.text_in(1)) count->text = "X0";
         }},
        {&denglu::list_button_kuang, nullptr, "list_button_kuang", 20, &mine_slot_template, &mine_rows, blank},
        {&denglu::list_button_fabao, nullptr, "list_button_fabao", 8, &treasure_template, &treasure_rows,
         [](Node& row, int index) {
             // One index serves the name and both coordinates, so the three tables must stay in
             // the same order.
             const auto i = static_cast<std::size_t>(index);
             first_label(row, model::fabao_str[i]);
             row.position = {static_cast<float>(model::fabao_x[i]), static_cast<float>(model::fabao_y[i])};
         }},
        {&denglu::list_button_pifu, nullptr, "list_button_pifu", 20, &skin_slot_template, &skin_rows, blank},
        {&denglu::list_button_juese, nullptr, "list_button_juese", 40, &hero_row_template, &hero_rows, unchanged},
        {&denglu::list_button_shengxing, nullptr, "list_button_shengxing", 40, &star_candidate_template,
         &star_candidate_rows, unchanged},
    };
}

// The order here fixes the slot indices: 0 and 1 stand at x -235, 2 to 4 at x 135, and 5 to 7 at x
// 325. The two columns of three are spaced 185 apart: 240, 55, -130.
constexpr std::array<engine::Vec2, 8> fighter_spots{{
    {-235, 190}, {-235, -80}, {135, 240}, {135, 55}, {135, -130}, {325, 240}, {325, 55}, {325, -130},
}};
constexpr engine::Vec2 boss_spot{100, 100};

}  // namespace

void GeneratedRows::build_rows() {
    for (const RowSet& set : row_sets()) {
        std::vector<Node*>& list = set.list ? controller_.*set.list : controller_.globe.*set.shared;
        Node& pattern = controller_.at(*set.template_id);
        Node& container = controller_.at(*set.container);
        for (int index = 0; index < set.rows; ++index) {
            Node& row = container.add_child(pattern.clone());
            list.push_back(&row);
            if (set.caption) set.caption(row, index);
        }
        // Wired after the loop because it works on the rows already in the list; a row action has
        // to be registered before this point to take effect here.
        controller_.wire_row_taps(list, set.name);
    }
}

void GeneratedRows::build_battle_slots() {
    Node& container = controller_.at(battle_slots);
    Node& fighter = controller_.at(battle_slot_template);
    for (const engine::Vec2 spot : fighter_spots) {
        Node& slot = container.add_child(fighter.clone());
        slot.position = spot;
        controller_.list_button_battle.push_back(&slot);
    }
    // The boss has its own template and is appended last, which makes it index 8.
    Node& boss = container.add_child(controller_.at(boss_slot_template).clone());
    boss.position = boss_spot;
    controller_.list_button_battle.push_back(&boss);
}

}  // namespace pq::app
