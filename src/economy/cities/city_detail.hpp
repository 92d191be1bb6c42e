#pragma once

#include <string_view>

#include "net/parts.hpp"

namespace pq::app {
class denglu;
}

namespace pq::economy::cities {

class Territory;

/// One city's detail and what can be done with it: anyone may enter, paying its toll; its
/// owner sets the toll, collects what was paid, rerolls the three bonuses and upgrades it.
/// The server says who may do what; every button names the city opened last.
class CityDetail {
public:
    static constexpr std::string_view toll_needed = "过路费不为空";
    static constexpr std::string_view toll_set = "设置成功!";
    static constexpr std::string_view toll_collected = "领取成功!";
    static constexpr std::string_view bonuses_rerolled = "洗练成功!";
    static constexpr std::string_view upgraded = "升级成功!";

    CityDetail(app::denglu& controller, Territory& territory);

    /// Parts 1 to 7: name, the three bonuses, level, toll, toll waiting; shown as sent.
    void zhucheng_xq(const net::Parts& parts);
    void shezhi_guolufei(const net::Parts& parts);  ///< part 1 the new toll
    void lingqu_guolufei(const net::Parts& parts);
    void jiacheng_xilian(const net::Parts& parts);  ///< parts 1 to 3 the new bonuses
    void cheng_shengji(const net::Parts& parts);
    void jinru_cheng(const net::Parts& parts);

private:
    /// Sends `command` with the opened city's id; nothing when none is opened.
    void send_about_city(std::string_view command);
    void set_toll();

    app::denglu& controller_;
    Territory& territory_;
};

}  // namespace pq::economy::cities
