#pragma once

#include <array>
#include <string_view>

#include "net/parts.hpp"

namespace pq::app {
class denglu;
}

namespace pq::battle {

/// Rebirth (from level 130): starting again for a permanent bonus, and the five settings
/// of the rebirth battle, which the server gives and takes back as the player typed them.
class Rebirth {
public:
    static constexpr std::string_view reborn = "转生成功!";
    static constexpr std::string_view settings_saved = "设置成功";
    static constexpr std::string_view setting_empty = "设置不能为空哦!";
    static constexpr std::size_t experience_label = 13;  ///< inside the attribute sheet
    static constexpr std::array<int, 5> setting_fields{22, 23, 24, 25, 26};  ///< InputField entries

    explicit Rebirth(app::denglu& controller);

    /// Part 1 the bonus.
    void get_zs(const net::Parts& parts);
    /// Part 1 the experience after the rebirth.
    void zhuansheng(const net::Parts& parts);
    /// Part 1: the five settings, joined by ']'.
    void get_zhuansheng_bat(const net::Parts& parts);
    void zz_faosng(const net::Parts& parts);

    /// The save button: sends the five settings, none of which may be empty.
    void save_settings();

private:
    app::denglu& controller_;
};

}  // namespace pq::battle
