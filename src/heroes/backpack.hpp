#pragma once

#include <string_view>
#include <vector>

#include "model/records.hpp"
#include "net/parts.hpp"

namespace pq::app {
class denglu;
}

namespace pq::heroes {

/// The backpack: `list_wupin` kept in step with the server, its 32 rows, one stack's
/// detail, the count lookups other screens need, and the search by item name. Its listing
/// is the first the client asks for after signing in, and its reply asks for the equipment.
class Backpack {
public:
    static constexpr std::string_view name_needed = "名字不能为空啊";
    static constexpr std::string_view price_needed = "物品单价不能为空啊!";
    static constexpr std::string_view quantity_needed = "物品数量不能为空啊!";
    static constexpr std::string_view listed = "上架成功";
    /// The kind whose count the chest label shows.
    static constexpr int chest_kind = 10;

    explicit Backpack(app::denglu& controller);

    std::vector<model::wupin> list_wupin;
    int int_wupin = 0;  ///< the stack whose detail is shown; checked at each use

    /// Redraws the 32 rows.
    void wupin_dis();
    /// How many of kind `wid` the player holds: the last stack of that kind, 0 when none.
    int ret_wp_sz(int wid) const;
    /// Row k: the detail of stack k.
    void getwp_xq(int k);
    /// Searches the items by the name typed.
    void search();
    /// Offers part of the shown stack on the market at the unit price typed.
    void list_for_sale();

    void get_wupin(const net::Parts& parts);
    void wupin_add(const net::Parts& parts);
    void wupin_add2(const net::Parts& parts);
    void wupin_jian(const net::Parts& parts);
    void wupin_jian2(const net::Parts& parts);
    /// Parts: 1 the count still held, 2 the count now offered.
    void wp_shangjia(const net::Parts& parts);

private:
    /// Sets the count (and with `offered`, the offered count) of every stack of a kind
    /// and binding, from parts 1 kind, 2 binding, 3 count, 4 offered.
    void set_counts(const net::Parts& parts, bool offered);
    void show_chest_count();

    app::denglu& controller_;
};

}  // namespace pq::heroes
