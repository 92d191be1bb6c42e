#pragma once

#include <string>

namespace pq::net {

/// The session pair the `login` reply hands out, where the shared state keeps it: two
/// texts owned elsewhere and read afresh at every request. Both are empty until sign-in,
/// so requests built before then end in "||".
class SessionRef {
public:
    SessionRef(const std::string& sjs, const std::string& szzz) : sjs_(&sjs), szzz_(&szzz) {}
    // Texts that die at the end of the statement would leave the view dangling.
    SessionRef(const std::string&&, const std::string&) = delete;
    SessionRef(const std::string&, const std::string&&) = delete;
    SessionRef(const std::string&&, const std::string&&) = delete;

    const std::string& sjs() const { return *sjs_; }
    const std::string& szzz() const { return *szzz_; }

private:
    const std::string* sjs_;
    const std::string* szzz_;
};

/// Account name and password of the last sign-in tap, replayed by `login2` after a
/// reconnect. Empty when the player has not tapped sign-in yet.
struct Credentials {
    std::string name;
    std::string password;
};

}  // namespace pq::net
