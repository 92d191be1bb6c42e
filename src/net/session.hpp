#pragma once

#include <string>

namespace pq::net {

/// The pair of session texts the `login` reply hands out; every request after sign-in
/// ends with them. Both are empty until then, so early requests end in "||".
struct SessionPair {
    std::string sjs;
    std::string szzz;
};

/// Account name and password of the last sign-in tap, replayed by `login2` after a
/// reconnect. Empty when the player has not tapped sign-in yet.
struct Credentials {
    std::string name;
    std::string password;
};

}  // namespace pq::net
