#pragma once

#include <vector>

#include "engine/node.hpp"
#include "model/records.hpp"
#include "net/parts.hpp"

namespace pq::app {
class denglu;
}

namespace pq::economy::cities {

/// The territory window: five region tabs, the level bands of a region, and the cities of
/// the chosen band, each a button that asks for its detail. The first region holds the
/// hunting areas instead of cities and asks for nothing.
class Territory {
public:
    static constexpr int region_count = 5;

    explicit Territory(app::denglu& controller);

    std::vector<model::chengc> list_chengc;
    std::vector<engine::Node*> list_button_cheng;
    int int_cheng = 0;      ///< the city whose detail was last asked for; checked at each use
    int ditu_int_da = 0;    ///< the region tab shown, 0 to 4
    int ditu_int_xiao = 0;  ///< the level band chosen in it

    /// The city the detail's buttons act on, or null when `int_cheng` is outside the list.
    const model::chengc* selected() const;

    /// Region tab `t`: the first shows the hunting areas; the others label the bands for
    /// their levels and ask for the first band's cities.
    void show_region(int t);
    /// Band button `k`: asks for its cities.
    void choose_band(int k);
    /// City button `k`: asks for its detail.
    void zhucheng_xq(int k);
    /// Parts 1 to last: one city each.
    void get_cheng(const net::Parts& parts);

private:
    void send_get_cheng();

    app::denglu& controller_;
};

}  // namespace pq::economy::cities
