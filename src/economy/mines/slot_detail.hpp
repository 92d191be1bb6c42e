#pragma once

#include <string>
#include <string_view>

#include "economy/timers/ready_board.hpp"
#include "model/records.hpp"
#include "net/parts.hpp"

namespace pq::app {
class denglu;
}

namespace pq::economy::mines {

class MineSlots;

/// One slot's detail (kind, finder, holder, time to maturity, occupation cooldown) and
/// its buttons: search a held slot (a new kind, the maturing starts over) or develop an
/// empty slot of a field, occupy it by a fight with its holder, harvest it.
class SlotDetail {
public:
    static constexpr std::string_view not_found = "此矿还没被发现呢!";
    static constexpr std::string_view searched = "搜索成功";
    static constexpr std::string_view harvested = "收货成功";
    /// What the maturing label shows after a search, whatever the server's clock says.
    static constexpr std::string_view fresh_ripening = "成熟剩余时间:28800";
    static constexpr int fresh_ripening_seconds = 28800;
    /// What a search and a development cost: the server's `search_gold` and `develop_gold`
    /// (mines.json); the pairing end-to-end test holds them equal. The search button names
    /// the price of what it will do for the slot opened.
    static constexpr long long search_gold = 1000;
    static constexpr long long develop_gold = 3000;
    /// "搜索 1000金币" for a held slot, "开发 3000金币" for an empty field slot.
    static std::string search_caption(bool develops);

    /// What the server says about a slot's times goes onto `ready` too.
    SlotDetail(app::denglu& controller, MineSlots& slots, timers::ReadyBoard& ready);

    int int_kuang = 0;  ///< the slot opened last; past the list when it was an empty one

    /// Slot button `k`: asks for a held slot's detail, or shows an empty one's.
    void get_kuang_xq(int k);

    /// Parts: 1 kind, 2 finder, 3 holder, 4 time to maturity, 5 cooldown.
    void detail(const net::Parts& parts);
    void kuang_ss(const net::Parts& parts);   ///< part 1 the new kind
    void kuang_cj(const net::Parts& parts);   ///< parts 1 id, 2 name, 3 kind of the new slot
    void kuang_sh(const net::Parts& parts);
    void kuang_bat(const net::Parts& parts);  ///< the fight for the slot starts

private:
    model::tian* opened();
    void search_or_develop();
    /// Sends `command` with the opened slot's id; an empty slot shows `not_found`.
    void send_about_slot(std::string_view command);
    /// Puts a time the server sent onto the ready board, when it is a number of seconds.
    void list_ready(timers::ReadyKind kind, const model::tian& slot, std::string_view seconds);

    app::denglu& controller_;
    MineSlots& slots_;
    timers::ReadyBoard& ready_;
};

}  // namespace pq::economy::mines
