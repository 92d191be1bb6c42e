#pragma once

#include <string_view>
#include <vector>

#include "engine/node.hpp"
#include "net/parts.hpp"

namespace pq::app {
class denglu;
}

namespace pq::economy {

/// The mailbox: a row per mail with its title, and claiming the oldest one listed.
class Mailbox {
public:
    static constexpr std::string_view nothing_to_claim = "没有要领取的邮件";
    static constexpr std::string_view claimed = "邮件领取成功.";

    explicit Mailbox(app::denglu& controller);

    std::vector<engine::Node*> list_image_youjian;  ///< a row per mail, in the order listed
    std::vector<int> list_youjian_id;              ///< the mail id of each row

    /// Claims the first mail listed.
    void lingqu_youjian();

    /// Parts from 1: one mail each, its id and title joined by '^'.
    void youjian_get(const net::Parts& parts);
    /// The claim went through. The rows stay until the next listing.
    void lingqu_youjian(const net::Parts& parts);

private:
    app::denglu& controller_;
};

}  // namespace pq::economy
