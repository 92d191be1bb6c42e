#pragma once

#include "net/parts.hpp"

namespace pq::app {
class denglu;
}

namespace pq::battle {

/// The challenge panel's texts: the world boss's countdown and level, the sky city's
/// floor and experience bonus, the treasure tower's floor and the achievement boost.
/// The menu bar opens the panel and asks for them.
class ChallengePanel {
public:
    explicit ChallengePanel(app::denglu& controller);

    /// Parts: 1 countdown, 2 boss level, 3 sky city floor, 4 tower floor, 5 achievement level.
    void get_fuben(const net::Parts& parts);

private:
    app::denglu& controller_;
};

}  // namespace pq::battle
