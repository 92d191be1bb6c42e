#pragma once

#include <array>
#include <string_view>

#include "net/parts.hpp"

namespace pq::app {
class denglu;
}

namespace pq::heroes {

/// The attribute sheet of the hero or the pet, the switch between them, and the player's
/// profession. The sheet's 19 labels are captions followed by the server's values; whose
/// sheet it shows (`int_shuxing`) follows the last sheet reply, so the points dialog always
/// concerns the one on screen.
class AttributeSheet {
public:
    /// Captions of labels 0 to 13, each followed by its value.
    static constexpr std::array<std::string_view, 14> captions = {
        "", "等级:", "生命:", "攻击:", "防御:", "法伤:", "暴击:", "爆伤:", "力量:", "身法:", "智慧:", "速度:", "", "经验:",
    };
    /// Captions of labels 15 to 18, the four mutation resistances.
    static constexpr std::array<std::string_view, 4> mutation_captions = {"分裂:", "法列:", "毒素:", "流血:"};
    static constexpr std::string_view switch_caption = "点击切换";
    static constexpr std::string_view pet_heading = "一阵";

    explicit AttributeSheet(app::denglu& controller);

    int int_shuxing = 0;  ///< whose sheet is shown: 0 the hero, 1 the pet
    int fh_int = 0;       ///< the profession last asked about: 0 风, 1 火, 2 雷, 3 电

    void get_shuxing(const net::Parts& parts);
    void get_chongwu(const net::Parts& parts);
    void genggai_zhiye(const net::Parts& parts);

    /// "宠物" while the pet's sheet is shown, else "角色".
    std::string_view role_word() const;

private:
    void fill(const net::Parts& parts);

    app::denglu& controller_;
};

}  // namespace pq::heroes
