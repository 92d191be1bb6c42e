#pragma once

#include "net/parts.hpp"

namespace pq::app {
class denglu;
}

namespace pq::economy::quests {

/// The daily quest: asking for it opens its panel (the server answers `get_renwu2`), and
/// the claim, give-up and refresh buttons, whose results arrive as notices and a fresh
/// `get_renwu`.
class DailyQuest {
public:
    explicit DailyQuest(app::denglu& controller);

    /// Parts: 1 description, 2 progress, 3 reward, 4 title.
    void get_renwu(const net::Parts& parts);
    /// The same, and the panel opens.
    void get_renwu2(const net::Parts& parts);

private:
    app::denglu& controller_;
};

}  // namespace pq::economy::quests
