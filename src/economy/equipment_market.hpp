#pragma once

#include <string_view>
#include <vector>

#include "engine/node.hpp"
#include "model/listing.hpp"
#include "model/records.hpp"
#include "net/parts.hpp"

namespace pq::app {
class denglu;
}

namespace pq::economy {

/// The equipment page of the market: listings by tier and type, the player's own
/// listings, one listing's detail with its statistics and price, and buying or withdrawing
/// it. The same detail shows a piece another player shared in the chat, for viewing only.
class EquipmentMarket {
public:
    static constexpr std::string_view bought = "购买成功";
    static constexpr std::string_view withdrawn = "下架成功";
    static constexpr std::string_view buy_caption = "购买";
    static constexpr std::string_view withdraw_caption = "下架";
    static constexpr std::string_view no_listings = "暂无上架";            ///< nobody offers this kind and tier
    static constexpr std::string_view no_own_listings = "你还没有上架装备";  ///< the player offers nothing
    static constexpr int market_mode = 2;     ///< the listings are the market's: the button buys
    static constexpr int own_listings_mode = 3;  ///< the listings are the player's: the button withdraws

    explicit EquipmentMarket(app::denglu& controller);

    std::vector<model::wuqi> list_jiaoyi_wuqi;
    std::vector<engine::Node*> list_button_jiaoyi_wuqi;  ///< one per listing, rebuilt on each redraw
    int int_jiaoyi_wuqi = 0;  ///< the listing whose detail was asked for; checked at each use
    int get_jiaoyi_int = market_mode;
    int int_jiaoyi2 = 0;    ///< the tier chosen, 0 to 12
    int int_jiaoyi_lx = 0;  ///< the type chosen, 0 to 4
    int int_chakan = 0;     ///< 1 while the detail shown came from a chat line and only shows

    /// Chooses tier `sz` and type `lx`, paints both rows and asks for those listings.
    void get_jiaoyi2(int sz, int lx);
    /// Redraws the listing buttons.
    void wuqi_jiaoyi_dis();
    /// Listing k: asks for its detail and selects it.
    void wuqiXq_jiaoyi(int k);
    /// A chat line's shared piece: asks for its detail to view.
    void view_shared(int equipment_id);
    /// The detail's button: buys the listing, or withdraws it from the own listings.
    void goumai_wq();

    void get_jiaoyi2(const net::Parts& parts);
    void get_jiaoyi3(const net::Parts& parts);
    /// Parts: 1 to 5 the five statistics as sent, 6 the mutation, 7 the price as sent,
    /// 8 the element marks joined by ']' (may be empty or absent).
    void wuqiXq_jiaoyi(const net::Parts& parts);
    void goumai_wq(const net::Parts& parts);
    void xiajia_wq(const net::Parts& parts);

private:
    /// Fills the list from a listing reply in `mode`, redraws it and names the button.
    void show_listings(const model::Listing<model::wuqi>& listing, const net::Parts& parts, int mode,
                       std::string_view caption);
    /// The chosen listing left the market: it leaves the page and the detail closes.
    void remove_chosen(std::string_view notice);

    app::denglu& controller_;
};

}  // namespace pq::economy
