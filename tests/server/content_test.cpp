// The shipped content loads, and a broken file stops the server naming the file, the
// entry and the reason.
#include <gtest/gtest.h>

#include "server/content/content.hpp"
#include "server/settings.hpp"
#include "support/temp_folder.hpp"
#include "test_player.hpp"

namespace pq::server {
namespace {

using pq::test::TempFolder;
using nlohmann::json;

// Default settings already name the shipped content folder, so both tests work on those files and
// not on a copy.
const std::filesystem::path shipped = ServerSettings().content_dir;

TEST(Content, TheShippedFilesLoadAndMatchTheClientsTables) {
    const Content content = load_content(shipped);
    EXPECT_EQ(content.items.kind_count(), 17);  // the client names 17 item kinds
    EXPECT_EQ(content.items.names[10], "宝箱");
    EXPECT_EQ(content.equipment.kinds[0].name, "武器");
    // The division drops the remainder: 25 / 10 is 2, plus 1 gives 3.
    EXPECT_EQ(content.equipment.dismantle_yield(25), 3);  // the client's "level / 10 + 1"
    EXPECT_EQ(content.progression.experience_to_next(1), 60);
    // The step into the top level is the last one that costs anything. It has to stay below
    // 2,000,000,000, which still fits a signed 32-bit number, and the top level itself answers 0
    // because no level follows.
    EXPECT_LT(content.progression.experience_to_next(content.progression.max_level - 1), 2'000'000'000);
    EXPECT_EQ(content.progression.experience_to_next(content.progression.max_level), 0);
    // The mine kinds and the skin attributes follow the client's tables.
    EXPECT_EQ(content.mines.kind_count, 3u);
    EXPECT_EQ(content.mines.maturing_seconds, 28800);  // the client shows 28800 after a search
    EXPECT_EQ(content.quests.achievements.size(), 24u);
    EXPECT_EQ(content.quests.pool_cost_count, 12);  // "兑换一次需要:12个异界粉尘"
    // The cost names its item by index into the item names, so this line ties quests.json to the
    // order of the kinds in items.json.
    EXPECT_EQ(content.items.names[static_cast<std::size_t>(content.quests.pool_cost_item)], "异界粉尘");
}

// Each case edits one file's JSON, puts the result into a profile folder and loads the shipped
// content with that folder beside it. Rewording an error in the loader means editing this table as
// well.
TEST(Content, ABrokenFileNamesItsFileEntryAndReason) {
    // The file to alter, an edit made in place on its parsed JSON, and the full message expected.
    // Keep an edit to one broken rule, since with two the loader might report the other one first.
    // Several edits sit just past a bound: with 17 item kinds numbered 0 to 16, kind 17 is the
    // first that must be refused.
    const struct {
        const char* file;
        std::function<void(json&)> change;
        const char* message;
    } cases[] = {
        {"progression.json", [](json& j) { j.erase("max_level"); }, "progression.json: needs \"max_level\""},
        {"heroes.json", [](json& j) { j["conversion"]["success_percent"] = 101; },
         "heroes.json: conversion.success_percent: must lie between 0 and 100"},
        {"equipment.json", [](json& j) { j["colour"] = "red"; }, "equipment.json: unknown entry \"colour\""},
        {"starter.json", [](json& j) { j["gold"] = "lots"; }, "starter.json: gold: must be a whole number"},
        {"items.json", [](json& j) { j["kinds"] = "建造石"; }, "items.json: kinds: must be a list"},
        {"heroes.json", [](json& j) { j["skills"].back()["kinds"].erase(15); }, "heroes.json: skills: gives kind 27 no skill"},
        {"progression.json", [](json& j) { j["experience_to_next"]["power"] = 6; },
         "progression.json: experience_to_next: gives more than 2000000000 at the top level"},
        {"starter.json", [](json& j) { j["heroes"][1]["formation"] = 1; },
         "starter.json: heroes[1]: puts a second hero into one formation"},
        {"equipment.json", [](json& j) { j["enhance"]["material"] = 17; },
         "equipment.json: enhance.material: must lie between 0 and 16"},
        {"equipment.json", [](json& j) { j["qualities"].erase(4); }, "equipment.json: qualities: must hold 5 entries"},
        {"market.json", [](json& j) { j["fee_percent"] = 101; }, "market.json: fee_percent: must lie between 0 and 100"},
        {"social.json", [](json& j) { j["mailbox"].erase("shown"); }, "social.json: mailbox: needs \"shown\""},
        {"quests.json", [](json& j) { j["main"][2]["goal"]["event"] = "boss_killed"; },
         "quests.json: main[2].goal.event: is no event kind the server announces"},
        {"quests.json", [](json& j) { j["achievements"].erase(23); }, "quests.json: achievements: must hold 24 entries"},
        {"quests.json", [](json& j) { j["daily"]["pool"][0]["reward"]["items"][0]["kind"] = 17; },
         "quests.json: daily.pool[0].reward.items[0].kind: must lie between 0 and 16"},
        {"cities.json", [](json& j) { j["regions"] = 5; }, "cities.json: regions: must lie between 1 and 4"},
        {"mines.json", [](json& j) { j["kinds"].erase(2); }, "mines.json: kinds: must hold 3 entries"},
        {"skins.json", [](json& j) { j["rolls"]["speed"]["max"] = 0; },
         "skins.json: rolls.speed.max: must lie between 1 and 1000000000"},
        {"battle.json", [](json& j) { j["pace"]["action_ms"] = 0; }, "battle.json: pace.action_ms: must lie between 1 and 60000"},
        {"world.json", [](json& j) { j["areas"][2]["figures"].erase(0); }, "world.json: areas[2].figures: must hold 3 entries"},
        {"world.json", [](json& j) { j["modes"]["lingzhu"]["names"][0] = "狼|王"; },
         "world.json: modes.lingzhu.names[0]: must be a text without | ; [ ] ^"},
        {"world.json", [](json& j) { j["expedition"]["effects"][0]["stat"] = "luck"; },
         "world.json: expedition.effects[0]: names no stat: \"luck\""},
        {"world.json", [](json& j) { j["caves"]["tiers"] = 19; }, "world.json: caves.tiers: must lie between 20 and 20"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        TempFolder profile;
        // The folder is new for each case, so a broken file cannot leak into the next one.
        server::testing::write_profile_file(profile.path(), c.file, c.change);
        try {
            load_content(shipped, profile.path());
            ADD_FAILURE() << "loaded";
        } catch (const content::ContentError& error) {
            // Compared whole and not searched for a fragment, so file, entry path and reason all
            // have to match.
            EXPECT_EQ(std::string(error.what()), c.message);
        }
    }
    // A text cut off inside a list fails while it is parsed, before its entries can be checked. It
    // still has to surface as ContentError and not as the JSON library's own exception.
    TempFolder not_json;
    not_json.write("items.json", "{ \"kinds\": [");
    EXPECT_THROW(load_content(shipped, not_json.path()), content::ContentError);
}

}  // namespace
}  // namespace pq::server
