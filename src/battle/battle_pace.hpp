#pragma once

#include <array>
#include <string_view>

namespace pq::app {
class denglu;
}

namespace pq::battle {

/// The pace of idle battles, a preference of the device: normal (1×, the server's own
/// pace), 2× or 4×. The server honours it through `bat_sudu|N`, sent when the player
/// changes it and after each sign-in while it is not normal.
class BattlePace {
public:
    static constexpr std::array<int, 3> paces{1, 2, 4};
    static constexpr std::string_view preference = "bat_sudu";

    explicit BattlePace(app::denglu& controller);

    int pace = 1;

    /// The pace button: the next pace, kept and sent.
    void next();
    /// After a sign-in: tells the server a pace other than normal.
    void after_login();

private:
    void show();
    void send();

    app::denglu& controller_;
};

}  // namespace pq::battle
