/*
 * Builds a QuestRules value from a parsed content tree, section by section: main chain, daily
 * pool, experience pool, then achievements. One helper makes the quests of all three lists, and a
 * flag tells it whether a name is read. The item rules must be complete before this runs, because
 * rewards and the exchange cost refer to item kinds.
 */
#include "server/content/quest_rules.hpp"

#include "server/content/item_rules.hpp"

namespace pq::server::content {

namespace {

// With `named` false the name key is not read and Quest::name stays empty, which is how main
// quests are made.
Quest parse_quest(const Entry& entry, const ItemRules& items, bool named) {
    Quest quest;
    if (named) quest.name = entry.text("name");
    quest.text = entry.text("text");
    quest.goal = parse_goal(entry.child("goal"));
    quest.reward = parse_reward(entry.child("reward"), items);
    entry.done();
    return quest;
}

}  // namespace

QuestRules parse_quest_rules(const Entry& root, const ItemRules& items) {
    QuestRules rules;
    for (const Entry& entry : root.list("main", 1, 1000)) rules.main.push_back(parse_quest(entry, items, false));

    const Entry daily = root.child("daily");
    for (const Entry& entry : daily.list("pool", 2, 1000)) rules.daily.push_back(parse_quest(entry, items, true));
    rules.daily_per_day = static_cast<int>(daily.integer("per_day", 1, 100));
    rules.daily_refresh_gold = daily.integer("refresh_gold", 0, 1'000'000'000);
    daily.done();

    const Entry pool = root.child("experience_pool");
    rules.pool_unlock_level = static_cast<int>(pool.integer("unlock_level", 1, 10000));
    rules.pool_exchanges_per_day = static_cast<int>(pool.integer("exchanges_per_day", 0, 1000));
    rules.pool_member_extra_exchanges = static_cast<int>(pool.integer("member_extra_exchanges", 0, 1000));
    const Entry cost = pool.child("cost");
    // Kinds count from 0, so 40 known kinds would allow 0 to 39.
    rules.pool_cost_item = static_cast<int>(cost.integer("kind", 0, items.kind_count() - 1));
    rules.pool_cost_count = cost.integer("count", 0, 1'000'000);
    cost.done();
    rules.pool_percent_of_level = static_cast<int>(pool.integer("percent_of_level", 1, 100));
    pool.done();

    // 12 per page × 2 pages = 24, passed as both bounds, so the list must fill the pages exactly.
    const std::size_t achievements = QuestRules::achievements_per_page * QuestRules::achievement_pages;
    for (const Entry& entry : root.list("achievements", achievements, achievements))
        rules.achievements.push_back(parse_quest(entry, items, true));
    root.done();
    return rules;
}

}  // namespace pq::server::content
