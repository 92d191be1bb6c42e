#pragma once

#include "net/parts.hpp"

namespace pq::app {
class denglu;
}

namespace pq::economy::quests {

/// The two pages of twelve achievements. The page's tab is painted chosen when it is asked
/// for, before the answer arrives.
class Achievements {
public:
    explicit Achievements(app::denglu& controller);

    /// Paints the page's tab and asks for its entries.
    void get_chengjiu(int page);
    /// Parts 1 to 12: one entry each, name [ progress [ description. An entry that is
    /// missing or has fewer fields leaves its slot as it was.
    void show_page(const net::Parts& parts);

private:
    app::denglu& controller_;
};

}  // namespace pq::economy::quests
