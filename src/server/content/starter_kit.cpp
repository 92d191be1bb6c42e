/*
 * Reads a new account's gold, heroes, item stacks, equipment and fruits into a StarterKit. The
 * hero, item and equipment rules supply the limits, so they must be parsed first. Besides checking
 * single values, it refuses two heroes in one formation and two pieces in one worn slot, using
 * flags kept across each list.
 */
#include "server/content/starter_kit.hpp"

#include <array>
#include <utility>

#include "server/content/equipment_rules.hpp"
#include "server/content/hero_rules.hpp"
#include "server/content/item_rules.hpp"

namespace pq::server::content {

StarterKit parse_starter_kit(const Entry& root, const HeroRules& heroes, const ItemRules& items,
                             const EquipmentRules& equipment) {
    StarterKit kit;
    kit.gold = root.integer("gold", 0, 1'000'000'000);

    // Indexed by formation number; element 0 goes unused because 0 means no formation.
    std::array<bool, 3> formation_taken{};
    for (const Entry& hero : root.list("heroes", 0, static_cast<std::size_t>(heroes.roster_cap))) {
        StarterKit::Hero h;
        h.kind = static_cast<int>(hero.integer("kind", 0, HeroRules::kind_count - 1));
        h.grade = static_cast<int>(hero.integer("grade", 0, heroes.max_stars - 1));
        h.formation = static_cast<int>(hero.integer("formation", 0, 2));
        // std::exchange marks the formation as taken and returns the earlier flag, so the first
        // hero passes and the second fails. The test for 0 comes first, letting many heroes stay
        // out of formations.
        if (h.formation != 0 && std::exchange(formation_taken[static_cast<std::size_t>(h.formation)], true))
            hero.fail("puts a second hero into one formation");
        hero.done();
        kit.heroes.push_back(h);
    }

    for (const Entry& stack : root.list("items", 0, 64)) {
        StarterKit::Items s;
        s.kind = static_cast<int>(stack.integer("kind", 0, items.kind_count() - 1));
        s.count = stack.integer("count", 1, items.max_stack);
        s.bound = stack.truth("bound");
        stack.done();
        kit.items.push_back(s);
    }

    std::array<bool, 2 * EquipmentRules::kind_count> slot_taken{};
    for (const Entry& piece : root.list("equipment", 0, static_cast<std::size_t>(equipment.bag_capacity))) {
        StarterKit::Piece p;
        p.level = static_cast<int>(piece.integer("level", 1, equipment.max_level));
        p.quality = static_cast<int>(piece.integer("quality", 0, EquipmentRules::quality_count - 1));
        p.kind = static_cast<int>(piece.integer("kind", 0, EquipmentRules::kind_count - 1));
        p.worn = static_cast<int>(piece.integer("worn", -1, 1));
        if (p.worn != 0) {
            // The character's slots fill the first half and the pet's the second. A piece of kind
            // 3 gets slot 3 on the character and kind_count + 3 on the pet, so both may wear the
            // same kind.
            const auto slot = static_cast<std::size_t>((p.worn > 0 ? 0 : EquipmentRules::kind_count) + p.kind);
            if (std::exchange(slot_taken[slot], true)) piece.fail("is worn in a slot that is taken");
        }
        piece.done();
        kit.equipment.push_back(p);
    }

    const auto fruits = root.integers("fruits", 3, 0, items.max_stack);
    // The destination holds three values, so the count requested above must stay equal to its
    // size.
    std::copy(fruits.begin(), fruits.end(), kit.fruits.begin());
    root.done();
    return kit;
}

}  // namespace pq::server::content
