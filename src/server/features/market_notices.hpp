/*
 * Fixed texts for market and realm-time replies, kept as compile-time views: a handler passes one
 * straight to notice(), or copies it into a std::string first when it appends a detail such as the
 * number still on offer.
 */
#pragma once

#include <string_view>

// What the market and realm time say when they refuse or report.
namespace pq::server::market_notice {

inline constexpr std::string_view bad_request = "请求的数据不对";
inline constexpr std::string_view no_gold = "金币不够";
inline constexpr std::string_view bad_price = "设置的价格不对啊";
// Also the answer when a valid count would lift a stack's listed total past max_quantity.
inline constexpr std::string_view bad_quantity = "设置的数量不对啊";
// Equipment
inline constexpr std::string_view no_such_piece = "没有这件装备";
inline constexpr std::string_view piece_locked = "装备已锁定,请先解锁";
inline constexpr std::string_view piece_worn = "请先卸下这件装备";
inline constexpr std::string_view piece_bound = "绑定的装备不能交易";
inline constexpr std::string_view piece_gone = "这件装备已经被买走或下架了";
inline constexpr std::string_view own_piece = "不能购买自己上架的装备";
inline constexpr std::string_view not_your_offer = "这件装备不是你上架的";
inline constexpr std::string_view bag_full = "装备背包已满";
// Items
inline constexpr std::string_view no_such_stack = "没有这个物品";
inline constexpr std::string_view stack_bound = "绑定的物品不能交易";
inline constexpr std::string_view not_enough_items = "物品数量不够";
// Covers both an id with no stack behind it and a stack with nothing listed.
inline constexpr std::string_view items_gone = "这个物品已经卖完或下架了";
inline constexpr std::string_view price_changed = "价格变了,请重新查看";
// Sent when the count would pass max_stack: with a cap of 100 and 95 held, 5 more fit and 6 are
// refused.
inline constexpr std::string_view stack_full = "这种物品已经满了,买不下了";
inline constexpr std::string_view no_name = "名字不能为空啊";
inline constexpr std::string_view no_such_kind = "没有叫这个名字的物品";
inline constexpr std::string_view none_on_offer = "市场上没有这个物品";
// Fruits
inline constexpr std::string_view not_enough_fruits = "果实不够";
// Realm time
inline constexpr std::string_view bad_minutes = "界域时间的数量不对";

}  // namespace pq::server::market_notice
