#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace pq::server {

/// The two tokens a signed-in client sends as the last fields of every request.
struct SessionPair {
    std::string sjs;
    std::string szzz;
};

/// `bytes` random bytes written as lower-case hex.
std::string random_hex(int bytes);

/// A fresh pair of random tokens of `bytes` bytes each, written as lower-case hex.
SessionPair make_session_pair(int bytes);

/// What a server keeps of a pair: a digest, so neither memory nor the database holds
/// the tokens themselves.
using PairDigest = std::array<unsigned char, 32>;

PairDigest digest_of(std::string_view sjs, std::string_view szzz);

/// Whether a presented pair is the one `issued` is the digest of, in time that does not
/// depend on where they differ.
bool matches(const PairDigest& issued, std::string_view sjs, std::string_view szzz);

/// The digest as lower-case hex, as stored; nothing for text that is not one.
std::string digest_text(const PairDigest& digest);
std::optional<PairDigest> digest_from_text(std::string_view text);

}  // namespace pq::server
