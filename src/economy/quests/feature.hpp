#pragma once

#include "economy/quests/achievements.hpp"
#include "economy/quests/daily_quest.hpp"
#include "economy/quests/equipment_share.hpp"
#include "economy/quests/experience_pool.hpp"
#include "economy/quests/main_quest.hpp"
#include "economy/quests/membership.hpp"

namespace pq::economy::quests {

/// The progress screens: quests, the experience pool, achievements, membership, sharing.
struct Feature {
    Feature(app::denglu& controller, heroes::EquipmentList& equipment)
        : main_quest(controller),
          daily_quest(controller),
          experience_pool(controller),
          achievements(controller),
          membership(controller),
          equipment_share(controller, equipment) {}

    MainQuest main_quest;
    DailyQuest daily_quest;
    ExperiencePool experience_pool;
    Achievements achievements;
    Membership membership;
    EquipmentShare equipment_share;
};

}  // namespace pq::economy::quests
