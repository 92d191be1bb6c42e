/*
 * Gathers the progress screens into one object, so that building it with the controller registers
 * all their handlers.
 */
#pragma once

#include "economy/quests/achievements.hpp"
#include "economy/quests/daily_quest.hpp"
#include "economy/quests/experience_pool.hpp"
#include "economy/quests/main_quest.hpp"
#include "economy/quests/membership.hpp"

namespace pq::economy::quests {

/// The progress screens: quests, the experience pool, achievements, membership.
struct Feature {
    // Each member's handlers capture its address, so a Feature must stay where it was built and
    // not be copied or moved.
    explicit Feature(app::denglu& controller)
        : main_quest(controller),
          daily_quest(controller),
          experience_pool(controller),
          achievements(controller),
          membership(controller) {}

    // Members are built in this order, whatever the initialiser list says; keep the two alike.
    MainQuest main_quest;
    DailyQuest daily_quest;
    ExperiencePool experience_pool;
    Achievements achievements;
    Membership membership;
};

}  // namespace pq::economy::quests
