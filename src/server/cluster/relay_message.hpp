#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "server/ids.hpp"

namespace pq::server {

/// What one server of a world tells the others, as the text of one notification:
/// `kind|node|...`, the node being the sender's id, so a server knows its own echo.
struct RelayMessage {
    enum class Kind : char {
        deliver = 'd',    ///< a reply line for one player: `d|node|player|line`
        everyone = 'a',   ///< a reply line for every player signed in: `a|node|line`
        signed_in = 's',  ///< the player signed in on the sender: `s|node|player`
    };

    Kind kind = Kind::deliver;
    std::string node;
    PlayerId player = 0;
    std::string line;  ///< the reply without its terminator

    std::string encoded() const;
    /// Nothing for text that is no message of ours.
    static std::optional<RelayMessage> decode(std::string_view text);
};

}  // namespace pq::server
