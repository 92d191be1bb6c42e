#pragma once

#include <array>
#include <string_view>

#include "model/text_store.hpp"

// The two guides the guide buttons show, kept in the pieces they were written in.
namespace pq::model::tables {

// The skin guide.
inline constexpr std::string_view pfustr =
    "  勾玉制作一个皮肤会随机带有速度,血量,攻击,法伤,防御其中一个属性,对属性不满意的话玩家可以通过200金币去刷新皮肤属性,血量最高可达1200,攻击最高120,法伤120,防御60,";
inline constexpr std::string_view pfustr2 =
    "速度最高120,任何一款皮肤可以通过吞噬其他任意一款没吞噬过的皮肤且有概率继承其25%,50%,75%,100% 4种概率的属性,";
inline constexpr std::string_view pfustr3 =
    "玩家要是对吞噬后继承的属性不满意可以点击查看,然后对不满意的属性放弃,30级的皮肤能拥有一个属性,35级2个,以此类推,宠物和玩家都只能穿戴一个皮肤";

// The mine guide.
inline constexpr std::string_view kuangstr =
    "  消耗1000金币可以搜索出一个灵矿,灵矿分为金矿银矿和铁矿,如对矿的品质不满意,可以消耗1000金币,继续搜索改矿的品质.只有搜索者可以继续搜索更换品质,";
inline constexpr std::string_view kuangstr1 =
    "搜索者该玩家为此矿的发现者和占领者,其他玩家可以通过占领功能占领该矿,但发现者始终为最早搜索的该矿的玩家,8小时后,可以收货该矿,发现者和占领者都获得勾玉为10,20,30(对应铁,银,金)";

namespace detail {

constexpr auto compose_gonglve() {
    TextStore<2, pfustr.size() + pfustr2.size() + pfustr3.size() + kuangstr.size() + kuangstr1.size()> guides;
    guides.add(pfustr).add(pfustr2).add(pfustr3).finish();
    guides.add(kuangstr).add(kuangstr1).finish();
    return guides;
}

inline constexpr auto gonglve_store = compose_gonglve();

}  // namespace detail

/// The guides whole: 0 the skin guide, 1 the mine guide.
inline constexpr std::array<std::string_view, 2> gonglve_sz = detail::gonglve_store.views();

}  // namespace pq::model::tables
