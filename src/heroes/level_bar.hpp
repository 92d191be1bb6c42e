#pragma once

#include "net/parts.hpp"

namespace pq::app {
class denglu;
}

namespace pq::heroes {

/// The player's level and experience bar on the home screen.
class LevelBar {
public:
    explicit LevelBar(app::denglu& controller);

    /// Parts: 1 the level, 2 the experience the next level needs, 3 the experience now.
    void now_jy(const net::Parts& parts);

private:
    app::denglu& controller_;
};

}  // namespace pq::heroes
