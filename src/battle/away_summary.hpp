#pragma once

#include <string>

#include "net/parts.hpp"

namespace pq::app {
class denglu;
}

namespace pq::battle {

/// While you were away: when a player signs in after a while, the server grants what idle
/// hunting would have given and says so once; this panel shows it.
class AwaySummary {
public:
    explicit AwaySummary(app::denglu& controller);

    /// Parts: 1 seconds away, 2 battles fought, 3 experience, 4 gold, 5 the drops as text.
    void lixian_js(const net::Parts& parts);

    /// "2小时5分", "3分", "40秒".
    static std::string duration(long long seconds);

private:
    app::denglu& controller_;
};

}  // namespace pq::battle
