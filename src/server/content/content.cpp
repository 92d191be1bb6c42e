#include "server/content/content.hpp"

namespace pq::server {

Content load_content(const std::filesystem::path& folder, const std::optional<std::filesystem::path>& profile) {
    const auto file = [&](const char* name) {
        if (profile && std::filesystem::exists(*profile / name)) return content::Entry::load(*profile / name);
        return content::Entry::load(folder / name);
    };
    Content c;
    c.progression = content::parse_progression(file("progression.json"));
    c.items = content::parse_item_rules(file("items.json"));
    c.heroes = content::parse_hero_rules(file("heroes.json"));
    c.equipment = content::parse_equipment_rules(file("equipment.json"), c.items.kind_count());
    c.starter = content::parse_starter_kit(file("starter.json"), c.heroes, c.items, c.equipment);
    return c;
}

}  // namespace pq::server
