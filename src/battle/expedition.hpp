#pragma once

#include <cstddef>
#include <string_view>

#include "net/parts.hpp"

namespace pq::app {
class denglu;
}

namespace pq::battle {

/// The burning expedition: a tower of floors. After a won floor the server offers three
/// effects to choose from (and a new offer for a video, or at once for a member); the
/// effects taken are listed on the panel.
class Expedition {
public:
    static constexpr std::string_view reset_done = "重置成功";
    static constexpr std::string_view refreshed = "刷新成功";
    static constexpr std::size_t effect_rows = 15;

    explicit Expedition(app::denglu& controller);

    /// Part 1 the floor, 2 the server's text.
    void get_yuanzheng(const net::Parts& parts);
    void yuanzheng_cz(const net::Parts& parts);
    void yuanzheng_xz(const net::Parts& parts);
    /// Parts 1 to 3: the effects offered.
    void yz_texiao(const net::Parts& parts);
    void yz_texiao2(const net::Parts& parts);
    /// Part 1: the effects taken, joined by '['.
    void get_texiao(const net::Parts& parts);

private:
    /// Shows the offer; false when the reply is too short to have one.
    bool offer(const net::Parts& parts);

    app::denglu& controller_;
};

}  // namespace pq::battle
