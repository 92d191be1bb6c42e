#pragma once

#include "net/parts.hpp"

namespace pq::app {
class denglu;
}

namespace pq::heroes {

class Backpack;

/// The impressions: four bonuses, the silver chests held, and the draws. A single draw's
/// result goes to the activity log in red.
class Impressions {
public:
    Impressions(app::denglu& controller, const Backpack& backpack);

    void get_yinxiang(const net::Parts& parts);
    void dankai_yinxiang(const net::Parts& parts);

private:
    app::denglu& controller_;
    const Backpack& backpack_;
};

}  // namespace pq::heroes
