/*
 * Issues and compares pairs of random hex tokens, using libsodium for the randomness, the hex text
 * and the comparison.
 */
#include "server/session_pair.hpp"

#include <sodium.h>

#include <stdexcept>
#include <vector>

namespace pq::server {

namespace {

std::string random_token(int bytes) {
    std::vector<unsigned char> raw(static_cast<std::size_t>(bytes));
    randombytes_buf(raw.data(), raw.size());
    // Room for two digits per byte and the closing zero that sodium_bin2hex writes: 16 bytes give
    // 33 chars, cut to 32 by pop_back.
    std::string hex(raw.size() * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), raw.data(), raw.size());
    hex.pop_back();
    sodium_memzero(raw.data(), raw.size());
    return hex;
}

bool same_token(std::string_view issued, std::string_view presented) {
    // Token lengths are fixed by the settings and public; only the content is secret.
    if (issued.size() != presented.size() || issued.empty()) return false;
    return sodium_memcmp(issued.data(), presented.data(), issued.size()) == 0;
}

}  // namespace

SessionPair make_session_pair(int bytes) {
    if (sodium_init() < 0) throw std::runtime_error("libsodium cannot start");
    return {random_token(bytes), random_token(bytes)};
}

bool same_pair(const SessionPair& issued, std::string_view sjs, std::string_view szzz) {
    // Both comparisons run before the && so that a wrong first token does not skip the second.
    const bool first = same_token(issued.sjs, sjs);
    const bool second = same_token(issued.szzz, szzz);
    return first && second;
}

}  // namespace pq::server
