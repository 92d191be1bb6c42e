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
        kick = 'k',       ///< an operator ends the player's sessions, `line` the last: `k|node|player|line`
        ask = 'q',        ///< an operator's roll call of who is signed in: `q|node|text`
        answer = 'r',     ///< a server's answer to a roll call: `r|node|text`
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
