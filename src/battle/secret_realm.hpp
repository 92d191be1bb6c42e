#pragma once

#include "net/parts.hpp"

namespace pq::app {
class denglu;
}

namespace pq::battle {

/// The secret realm: its floor, and the bonus to every attribute it gives, half a percent
/// per floor.
class SecretRealm {
public:
    explicit SecretRealm(app::denglu& controller);

    /// Part 1 the floor.
    void get_mijing(const net::Parts& parts);

private:
    app::denglu& controller_;
};

}  // namespace pq::battle
