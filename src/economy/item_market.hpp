#pragma once

#include <string_view>
#include <vector>

#include "model/records.hpp"
#include "net/parts.hpp"

namespace pq::app {
class denglu;
}

namespace pq::economy {

/// The item market: the listings a chat line offers, shown in 32 slots, one listing's
/// detail with its quantity and unit price, and buying part or all of it.
class ItemMarket {
public:
    static constexpr std::string_view quantity_wrong = "设置的数量不对啊";
    static constexpr std::string_view bought = "购买成功";

    explicit ItemMarket(app::denglu& controller);

    std::vector<model::wupin_jy> list_wupin_jy;
    int int_jy_wupin = 0;  ///< the listing whose detail is shown; checked at each use
    int wqidsz_wp = 0;     ///< the listing last asked for from a chat line

    /// Asks for item listing `listing_id`, as a chat line announcing it offers.
    void get_jy_wp(int listing_id);
    /// Redraws the 32 slots; listings past the 32nd have none.
    void wupin_dis_jy();
    /// Slot `sz`: shows that listing's detail; an empty slot does nothing.
    void getwp_jy_xq(int sz);
    /// Buys the quantity typed of the listing shown.
    void goumai_wp();

    void get_jy_wp(const net::Parts& parts);
    void goumai_wp(const net::Parts& parts);

private:
    app::denglu& controller_;
};

}  // namespace pq::economy
