#pragma once

#include <string_view>

#include "net/parts.hpp"

namespace pq::app {
class denglu;
}

namespace pq::economy {

/// The small pushes the server sends when a balance or the experience changes, each
/// writing one label with the text as sent, and the answer to an attribute reset.
class LabelPushes {
public:
    static constexpr std::string_view reset_done = "重置成功";

    explicit LabelPushes(app::denglu& controller);

    void jb(const net::Parts& parts);         ///< the hidden balance
    void jb_b(const net::Parts& parts);       ///< the gold shown
    void shuangbei(const net::Parts& parts);  ///< the double-reward label
    void jy(const net::Parts& parts);         ///< the attribute sheet's experience
    void chongzhi(const net::Parts& parts);   ///< the attribute points were reset

private:
    app::denglu& controller_;
};

}  // namespace pq::economy
