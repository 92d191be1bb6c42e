/*
 * Loads the content files one after another, each through its own parser, into one `Content`. The
 * order matters: some parsers check their file against rules read earlier, so items, heroes,
 * equipment and progression must come before the files that use them. The first bad file throws,
 * and no partly filled result is returned.
 */
#include "server/content/content.hpp"

namespace pq::server {

Content load_content(const std::filesystem::path& folder, const std::optional<std::filesystem::path>& profile) {
    const auto file = [&](const char* name) {
        // A profile's file replaces the whole file and is not merged with it, so it must hold
        // every key its parser requires.
        if (profile && std::filesystem::exists(*profile / name)) return content::Entry::load(*profile / name);
        return content::Entry::load(folder / name);
    };
    Content c;
    c.progression = content::parse_progression(file("progression.json"));
    c.items = content::parse_item_rules(file("items.json"));
    c.heroes = content::parse_hero_rules(file("heroes.json"));
    c.equipment = content::parse_equipment_rules(file("equipment.json"), c.items.kind_count());
    c.starter = content::parse_starter_kit(file("starter.json"), c.heroes, c.items, c.equipment);
    c.market = content::parse_market_rules(file("market.json"));
    c.social = content::parse_social_rules(file("social.json"));
    c.quests = content::parse_quest_rules(file("quests.json"), c.items);
    c.cities = content::parse_city_rules(file("cities.json"));
    c.mines = content::parse_mine_rules(file("mines.json"), c.items);
    c.skins = content::parse_skin_rules(file("skins.json"));
    c.relics = content::parse_relic_rules(file("relics.json"), c.items.kind_count());
    c.chest = content::parse_chest_rules(file("chest.json"));
    c.battle = content::parse_battle_rules(file("battle.json"));
    c.world = content::parse_world_rules(file("world.json"), c.items.kind_count(), c.progression.max_level);
    return c;
}

}  // namespace pq::server
