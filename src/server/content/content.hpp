#pragma once

#include <filesystem>
#include <optional>

#include "server/content/battle_rules.hpp"
#include "server/content/chest_rules.hpp"
#include "server/content/city_rules.hpp"
#include "server/content/equipment_rules.hpp"
#include "server/content/hero_rules.hpp"
#include "server/content/item_rules.hpp"
#include "server/content/market_rules.hpp"
#include "server/content/mine_rules.hpp"
#include "server/content/progression.hpp"
#include "server/content/quest_rules.hpp"
#include "server/content/skin_rules.hpp"
#include "server/content/relic_rules.hpp"
#include "server/content/starter_kit.hpp"
#include "server/content/world_rules.hpp"

namespace pq::server {

/// The game's numbers, read once at start from the content folder (assets/server) and
/// never changed while the server runs. A feature adds its file here.
struct Content {
    content::Progression progression;
    content::ItemRules items;
    content::HeroRules heroes;
    content::EquipmentRules equipment;
    content::StarterKit starter;
    content::MarketRules market;
    content::SocialRules social;
    content::QuestRules quests;
    content::CityRules cities;
    content::MineRules mines;
    content::SkinRules skins;
    content::RelicRules relics;
    content::ChestRules chest;
    content::BattleRules battle;
    content::WorldRules world;
};

/// Reads every content file from `folder`, taking a file from `profile` instead where the
/// profile folder has one (a test or a demo with shorter timers, a higher start). Throws
/// content::ContentError naming the file, the entry and the reason.
Content load_content(const std::filesystem::path& folder, const std::optional<std::filesystem::path>& profile = {});

}  // namespace pq::server
