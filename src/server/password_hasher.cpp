/*
 * Wraps libsodium's password string functions: the constructor starts the library, hash produces a
 * salted text, and verify reads the cost and salt back out of that text. The configured limits
 * therefore affect new hashes only.
 */
#include "server/password_hasher.hpp"

#include <sodium.h>

#include <stdexcept>

namespace pq::server {

PasswordHasher::PasswordHasher(std::uint64_t opslimit, std::size_t memlimit)
    : opslimit_(opslimit), memlimit_(memlimit) {
    // A repeated sodium_init returns 1, so only a negative result counts as failure.
    if (sodium_init() < 0) throw std::runtime_error("libsodium cannot start");
}

std::string PasswordHasher::hash(std::string_view password) const {
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(out, password.data(), password.size(), opslimit_, memlimit_,
                              crypto_pwhash_ALG_ARGON2ID13) != 0) {
        throw std::runtime_error("password hashing ran out of memory");
    }
    return out;
}

bool PasswordHasher::verify(std::string_view stored_hash, std::string_view password) const {
    // The stored text must be a terminated string no longer than libsodium's buffer.
    if (stored_hash.size() >= crypto_pwhash_STRBYTES) return false;
    // Zero filling supplies the terminator that string_view::copy does not write.
    char stored[crypto_pwhash_STRBYTES] = {};
    stored_hash.copy(stored, stored_hash.size());
    return crypto_pwhash_str_verify(stored, password.data(), password.size()) == 0;
}

}  // namespace pq::server
