#pragma once

#include "net/parts.hpp"

namespace pq::app {
class denglu;
}

namespace pq::economy::quests {

/// The membership panel and its time.
class Membership {
public:
    explicit Membership(app::denglu& controller);

    /// Part 1: the membership time, a whole number shown in plain decimal.
    void get_huiyuan(const net::Parts& parts);

private:
    app::denglu& controller_;
};

}  // namespace pq::economy::quests
