#pragma once

#include <string_view>

#include "net/parts.hpp"

namespace pq::app {
class denglu;
}

namespace pq::economy::quests {

/// The main quest (主线任务): its panel, the claim, and the one-line summary on the game
/// screen, which sign-in fills through the same reply.
class MainQuest {
public:
    static constexpr std::string_view claimed = "领取成功";

    explicit MainQuest(app::denglu& controller);

    /// Parts: 1 description, 2 progress, 3 reward.
    void get_renwu_zx(const net::Parts& parts);
    void zx_lingqu(const net::Parts& parts);

private:
    app::denglu& controller_;
};

}  // namespace pq::economy::quests
