#pragma once

#include <string>
#include <string_view>

namespace pq::server {

/// The two tokens a signed-in client sends as the last fields of every request.
struct SessionPair {
    std::string sjs;
    std::string szzz;
};

/// A fresh pair of random tokens of `bytes` bytes each, written as lower-case hex.
SessionPair make_session_pair(int bytes);

/// Compares a presented pair with the issued one in time that does not depend on where
/// they differ.
bool same_pair(const SessionPair& issued, std::string_view sjs, std::string_view szzz);

}  // namespace pq::server
