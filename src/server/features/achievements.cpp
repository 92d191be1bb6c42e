// Achievements: two pages of twelve, unlocked by the same events the quests count
// (quest_progress.cpp), each paying its reward once, the moment it is reached.
#include <string>

#include "server/features/features.hpp"
#include "server/features/fields.hpp"
#include "server/features/quest_notices.hpp"
#include "server/features/quest_progress.hpp"

namespace pq::server {

namespace {

using content::QuestRules;

constexpr std::string_view achieved = "已完成";

/// get_chengjiu|name[progress[description|... : the twelve entries of one page.
void get_chengjiu(Context& context, const Request& request) {
    // Pages count from 0. The upper bound keeps the index computed below inside the achievements
    // list.
    const auto page = fields::whole(request.fields[0], 0, static_cast<int>(QuestRules::achievement_pages) - 1);
    if (!page) return context.send(notice(quest_notice::bad_request));
    Services& services = context.services();
    const auto& rules = services.content.quests;
    const auto states = services.quests.achievements(request.player);
    Reply reply("get_chengjiu");
    // With twelve to a page, page 1 starts at index 12 and the loop stops before 24.
    const std::size_t first = static_cast<std::size_t>(*page) * QuestRules::achievements_per_page;
    for (std::size_t i = first; i < first + QuestRules::achievements_per_page; ++i) {
        const content::Quest& achievement = rules.achievements[i];
        // Stored state is keyed by the achievement's index in the rules, so reordering the rules
        // would attach players' progress to other achievements. An entry without stored state is
        // shown as not done with progress 0.
        const auto state = states.find(static_cast<int>(i));
        const bool done = state != states.end() && state->second.done;
        const std::int64_t progress = state == states.end() ? 0 : state->second.progress;
        const std::string shown =
            done ? std::string(achieved) : progress_text(services, request.player, achievement.goal, progress);
        // One reply field carries the whole entry, its three parts joined by `[`; the reward is
        // appended to the description.
        reply.field(achievement.name + "[" + shown + "[" + achievement.text + " 奖励:" +
                    achievement.reward.text(services.content.items));
    }
    context.send(reply);
}

}  // namespace

void add_achievement_commands(CommandTable& commands, GameHooks&) {
    commands.add({"get_chengjiu", 1, 1, Access::player, get_chengjiu});
}

}  // namespace pq::server
