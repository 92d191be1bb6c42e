/*
 * Makes pairs of random tokens and the digests that stand in for them. A digest of an issued pair
 * is compared with a fresh one of the presented pair, and it can be turned into text and read back
 * to the same bytes. `make_session_pair` starts libsodium before it draws its tokens.
 */
#include "server/session_pair.hpp"

#include <sodium.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace pq::server {

std::string random_hex(int bytes) {
    std::vector<unsigned char> raw(static_cast<std::size_t>(bytes));
    randombytes_buf(raw.data(), raw.size());
    // The extra character takes the zero that `sodium_bin2hex` writes: 16 bytes need 33
    // characters, and 32 are returned.
    std::string hex(raw.size() * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), raw.data(), raw.size());
    hex.pop_back();
    sodium_memzero(raw.data(), raw.size());
    return hex;
}

SessionPair make_session_pair(int bytes) {
    if (sodium_init() < 0) throw std::runtime_error("libsodium cannot start");
    return {random_hex(bytes), random_hex(bytes)};
}

PairDigest digest_of(std::string_view sjs, std::string_view szzz) {
    // Both tokens with their lengths, so no two pairs share one input.
    crypto_generichash_state state;
    PairDigest digest{};
    crypto_generichash_init(&state, nullptr, 0, digest.size());
    for (const std::string_view token : {sjs, szzz}) {
        // Without the lengths, the pairs ("ab", "c") and ("a", "bc") would both hash as "abc".
        const auto length = static_cast<std::uint32_t>(token.size());
        crypto_generichash_update(&state, reinterpret_cast<const unsigned char*>(&length), sizeof length);
        crypto_generichash_update(&state, reinterpret_cast<const unsigned char*>(token.data()), token.size());
    }
    crypto_generichash_final(&state, digest.data(), digest.size());
    return digest;
}

bool matches(const PairDigest& issued, std::string_view sjs, std::string_view szzz) {
    const PairDigest presented = digest_of(sjs, szzz);
    return sodium_memcmp(issued.data(), presented.data(), issued.size()) == 0;
}

std::string digest_text(const PairDigest& digest) {
    std::string hex(digest.size() * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), digest.data(), digest.size());
    hex.pop_back();
    return hex;
}

std::optional<PairDigest> digest_from_text(std::string_view text) {
    PairDigest digest{};
    std::size_t length = 0;
    // Exactly 64 characters, all hex digits, must fill the 32 bytes, so a digest cut short is
    // refused.
    if (text.size() != digest.size() * 2 ||
        sodium_hex2bin(digest.data(), digest.size(), text.data(), text.size(), nullptr, &length, nullptr) != 0 ||
        length != digest.size()) {
        return std::nullopt;
    }
    return digest;
}


}  // namespace pq::server
