#pragma once

#include <array>
#include <string_view>

// The words the player sees for the small numbers records carry. Read them through `globe`.
namespace pq::model::tables {

/// Equipment kinds, by `wuqi.wid`.
inline constexpr std::array<std::string_view, 5> wuqi_name_sz = {
    "武器", "战戒", "战盔", "战甲", "战靴",
};

/// Picture stems of the equipment kinds, by `wuqi.wid`.
inline constexpr std::array<std::string_view, 5> wuqi_pic_sz = {
    "wuqi_", "jie_", "tou_", "yifu_", "xie_",
};

/// Equipment name prefixes, by `wuqi.level / 10`; 0 to 12 also label the level-tier buttons.
inline constexpr std::array<std::string_view, 28> wuqi_name1_sz = {
    "爆裂", "星辰", "裁决", "冥日", "龙旋", "魔音", "冰龙",
    "幽灵", "泰坦", "邪灵", "白焰", "流光", "荣光", "光明",
    "青锋", "残阳", "纵云", "极风", "紫蕴", "弑神", "缪渊",
    "乾元", "北斗", "封神", "昆吾", "寒螭", "八卦", "游龙",
};

/// Hero names, by `juese.jid`. Kinds from 13 on that are not a multiple of four share
/// the equipment prefix of the same number.
inline constexpr std::array<std::string_view, 28> juese_name_sz = {
    "风岚", "炎彬", "云雷", "韩电",
    "风宁", "莹火", "雷敏", "电引",
    "风影 SSR", "邪灵 SSR", "白焰 SSR", "流光 SSR",
    "风喜", wuqi_name1_sz[13], wuqi_name1_sz[14], wuqi_name1_sz[15],
    "风咏", wuqi_name1_sz[17], wuqi_name1_sz[18], wuqi_name1_sz[19],
    "风宝", wuqi_name1_sz[21], wuqi_name1_sz[22], wuqi_name1_sz[23],
    "风启", wuqi_name1_sz[25], wuqi_name1_sz[26], wuqi_name1_sz[27],
};

/// Each hero's skill line, by `juese.jid`; from 12 on it is the hero's name.
inline constexpr std::array<std::string_view, 28> juese_jineng_sz = {
    "此角色风系伤害:+10%*", "此角色火系伤害:+10%*", "此角色雷系伤害:+10%*", "此角色电系伤害:+10%*",
    "此角色攻击:1%*", "此角色法伤:1%*", "此角色速度:1%*", "此角色血量:1%*",
    "此角色攻击回血:1%", "此角色免伤:1%", "此角色中伤:1%", "此角色额外经验:1%",
    juese_name_sz[12], juese_name_sz[13], juese_name_sz[14], juese_name_sz[15],
    juese_name_sz[16], juese_name_sz[17], juese_name_sz[18], juese_name_sz[19],
    juese_name_sz[20], juese_name_sz[21], juese_name_sz[22], juese_name_sz[23],
    juese_name_sz[24], juese_name_sz[25], juese_name_sz[26], juese_name_sz[27],
};

/// Equipment mutations, by mutation number. 4 and 16 are written 终级, 8 and 12 终极.
inline constexpr std::array<std::string_view, 17> bianyi_sz = {
    "未变异", "低级分裂", "中级分裂", "高级分裂",
    "终级分裂", "低级法列", "中级法列", "高级法列",
    "终极法列", "低级毒素", "中级毒素", "高级毒素",
    "终极毒素", "低级流血", "中级流血", "高级流血",
    "终级流血",
};

/// Item names, by `wupin.wid` and `wupin_jy.wid`.
inline constexpr std::array<std::string_view, 17> wupin_name_sz = {
    "建造石", "云铁", "海魂沙", "熔松", "永生浆果", "化骨石",
    "勾玉", "强化石", "知识碎片", "异界粉尘", "宝箱", "轩辕碎片",
    "赤霄碎片", "太阿碎片", "七星碎片", "纯钧碎片", "银箱",
};

/// Item descriptions, by the same kind.
inline constexpr std::array<std::string_view, 17> wupin_shuoming_sz = {
    "用建造城镇的神器石头", "用来打造神器的必备材料", "用来打造神器的必备材料",
    "用来打造神器的必备材料", "用来打造神器的必备材料", "用来打造神器的必备材料",
    "用来打造皮肤的必备材料", "用来打造强化装备的宝石", "非常珍贵的碎片",
    "非常珍贵的粉尘", "用来开法宝的东西", "打造仙剑的神器",
    "打造仙剑的神器", "打造仙剑的神器", "打造仙剑的神器",
    "打造仙剑的神器", "神器的宝箱",
};

/// Divine artifact names, by artifact number 0 to 38.
inline constexpr std::array<std::string_view, 39> shenqi_name_sz = {
    "长剑", "铁笔", "护臂", "巨剑", "魔法戒", "护甲", "长矛", "蓝宝石",
    "腰带", "银斧", "羽衣", "灵动甲", "双剑", "玉女剑", "振奋铠甲", "红缨枪",
    "春秋笔", "蓝盾之甲", "天命战戟", "紫晶坠子", "时光之甲", "月牙戟", "生花笔", "生命之甲",
    "混元锤", "羽衣Ⅱ", "狂徒铠甲", "青龙偃月", "至尊灵戒", "神圣之怒", "天命Ⅱ", "紫晶Ⅱ",
    "时光Ⅱ", "月牙戟Ⅱ", "生花笔Ⅱ", "生命之甲Ⅱ", "青龙Ⅱ", "灵戒Ⅱ", "神圣Ⅱ",
};

/// Immortal sword names, by sword number.
inline constexpr std::array<std::string_view, 5> xianjian_sz = {
    "轩辕剑", "赤霄剑", "太阿剑", "七星龙渊剑", "纯钧剑",
};

}  // namespace pq::model::tables
