#pragma once

#include <string_view>

#include "net/parts.hpp"

namespace pq::app {
class denglu;
}

namespace pq::heroes {

class EquipmentList;

/// One piece's detail, beside the piece worn in the same slot, and what the player can do
/// to it from there: wear or take off, lock, sell, enhance, raise the rank, offer it on
/// the market, share it in the chat. Every reply that changes the piece closes the
/// detail, so the next action starts from a fresh one.
class EquipmentDetail {
public:
    static constexpr std::string_view enhanced = "强化成功";
    static constexpr std::string_view ranked_up = "升阶成功";
    static constexpr std::string_view sold = "出售成功";
    static constexpr std::string_view dismantled = "分解成功";
    static constexpr std::string_view not_worn = "未穿戴";
    static constexpr std::string_view listed = "上架成功";
    static constexpr std::string_view price_wrong = "设置的价格不对啊";

    EquipmentDetail(app::denglu& controller, EquipmentList& equipment);

    void wuqiXq(const net::Parts& parts);
    void chuanxie(const net::Parts& parts);
    void suoding(const net::Parts& parts);
    void qianghua(const net::Parts& parts);
    void shengjie(const net::Parts& parts);
    void chushou(const net::Parts& parts);
    void wuqi_fenjie(const net::Parts& parts);
    /// The piece is on the market now: it leaves the page.
    void shangjia(const net::Parts& parts);

    /// Offers the selected piece on the market at the price typed.
    void list_for_sale();

private:
    /// Redraws the page with the tab shown and closes the detail.
    void redraw_and_close();
    /// Removes the selected piece, as a sale or a dismantling does.
    void remove_selected(std::string_view notice);

    app::denglu& controller_;
    EquipmentList& equipment_;
};

}  // namespace pq::heroes
