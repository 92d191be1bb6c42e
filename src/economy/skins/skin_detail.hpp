#pragma once

#include <array>
#include <string>
#include <string_view>

#include "net/parts.hpp"

namespace pq::app {
class denglu;
}

namespace pq::economy::skins {

class SkinSlots;

/// One skin's detail: its five attributes and name, renaming, wearing or taking it off,
/// and rolling its attributes again.
class SkinDetail {
public:
    static constexpr std::string_view name_needed = "皮肤名字不为空";
    static constexpr std::string_view rerolled = "刷新成功";
    static constexpr std::string_view renamed = "改名成功";

    SkinDetail(app::denglu& controller, SkinSlots& slots);

    /// Parts 1 to 5: speed, HP, attack, magic damage, defence; the panel opens.
    void pifu_dianji(const net::Parts& parts);
    /// The same five, rolled again.
    void pifu_shuaxin(const net::Parts& parts);
    /// The name typed is the skin's now.
    void pifu_cname(const net::Parts& parts);
    void pifu_chuanxie(const net::Parts& parts);

private:
    /// The five labels' texts, in reply order.
    using AttributeTexts = std::array<std::string, 5>;

    /// Reads all five before any label changes, so a short reply changes nothing.
    static AttributeTexts read_attributes(const net::Parts& parts);
    void show_attributes(const AttributeTexts& texts);
    void rename();
    /// Sends `command` with the selected skin's id; nothing without one.
    void send_about_skin(std::string_view command);
    void wear(int on);

    app::denglu& controller_;
    SkinSlots& slots_;
};

}  // namespace pq::economy::skins
