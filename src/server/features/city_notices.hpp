/*
 * Supplies the texts for the city commands: fixed ones are constants, and those that carry a
 * number or a name are built on each call.
 */
#pragma once

#include <string>
#include <string_view>

// What the city commands say when they refuse or report.
namespace pq::server::city_notice {

inline constexpr std::string_view bad_request = "请求的数据不对";
inline constexpr std::string_view no_such_city = "没有这座主城";
inline constexpr std::string_view not_yours = "这不是你的主城";
inline constexpr std::string_view already_own_one = "你已经有一座主城了";
inline constexpr std::string_view band_full = "这个区域的主城已经满了";
inline constexpr std::string_view no_gold = "金币不够";
inline constexpr std::string_view no_gold_for_toll = "金币不够,付不起过路费";
inline constexpr std::string_view already_inside = "你已经在这座主城里了";
inline constexpr std::string_view nothing_to_collect = "没有可以领取的过路费";
inline constexpr std::string_view top_level = "主城已经是最高级了";
// Also stands in for the owner's name when the account isn't found.
inline constexpr std::string_view hidden = "-";  ///< the waiting tolls, to anyone but the owner

inline std::string level_too_low(int level) { return "等级达到" + std::to_string(level) + "级才能在这里建城"; }
// Names both ends of the accepted range, so max must be the same limit that the toll was checked
// against.
inline std::string bad_toll(std::int64_t max) { return "过路费必须是0到" + std::to_string(max) + "之间的整数"; }
// A toll of 0 leaves out the payment part, so owners and visitors let in free read only that they
// entered.
inline std::string entered(std::string_view city, std::int64_t toll) {
    std::string text = "进入了" + std::string(city);
    if (toll > 0) text += ",支付过路费" + std::to_string(toll) + "金币";
    return text;
}

}  // namespace pq::server::city_notice
