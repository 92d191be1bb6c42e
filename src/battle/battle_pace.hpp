#pragma once

#include <array>
#include <string_view>

#include "net/parts.hpp"

namespace pq::app {
class denglu;
}

namespace pq::battle {

/// The pace of idle battles: normal (1×, the server's own pace), 2× or 4×. The pace is
/// the player's, kept by the server: it says which in the reply `bat_sudu|N` (ours) at
/// sign-in and whenever it changes from elsewhere, and the button sends `bat_sudu|N` when
/// tapped. The device keeps the last pace too, which the button shows until the server
/// has said.
class BattlePace {
public:
    static constexpr std::array<int, 3> paces{1, 2, 4};
    static constexpr std::string_view preference = "bat_sudu";

    explicit BattlePace(app::denglu& controller);

    int pace = 1;

    /// The pace button: the next pace, kept and sent.
    void next();
    /// Parts: 1 the pace the server plays. One that is not a choice changes nothing.
    void bat_sudu(const net::Parts& parts);

private:
    /// Shows and keeps `chosen`.
    void take(int chosen);
    void show();
    void send();

    app::denglu& controller_;
};

}  // namespace pq::battle
