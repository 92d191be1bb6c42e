#pragma once

#include <string>

#include "net/parts.hpp"

namespace pq::app {
class denglu;
}

namespace pq::heroes {

/// The attribute bonus panel: two tabs (bonus type 0 and 1), the bonus of the tab last
/// asked for, and the button that raises it.
class BonusPanel {
public:
    explicit BonusPanel(app::denglu& controller);

    int sanweia_int = 2;  ///< the bonus type last asked for; 2 until the panel is opened

    /// Paints tab `type` chosen and asks for its bonus.
    void get_add_sanwei(int type);

    void get_add_sanwei(const net::Parts& parts);

private:
    app::denglu& controller_;
};

/// Half of the server's bonus value, in the shortest decimal that reads back as the same
/// number: 5 gives "2.5", 20 gives "10".
std::string half_in_shortest_decimal(float value);

}  // namespace pq::heroes
