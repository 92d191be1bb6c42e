/*
 * Turns the damage numbers visible on a unit's slot into strings, in pool order, so that tests can
 * compare text and colour in one step.
 */
#include "battle_fixture.hpp"

#include "engine/node.hpp"
#include "ui/visibility.hpp"

namespace pq::battle::test_support {

std::vector<std::string> BattleTest::numbers(std::size_t k) {
    std::vector<std::string> shown;
    const sh_pp2& pool = unit(k).numbers();
    for (engine::Node* entry : pool.texts_list) {
        if (!ui::is_shown(*entry)) continue;
        // A colour missing from the table gives the table's size as index.
        std::size_t colour = 0;
        while (colour < sh_pp2::colours.size() && !(sh_pp2::colours[colour] == entry->text->color)) ++colour;
        shown.push_back(entry->text->text + "@" + std::to_string(colour));
    }
    return shown;
}

}  // namespace pq::battle::test_support
