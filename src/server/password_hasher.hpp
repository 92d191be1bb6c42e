#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace pq::server {

/// Argon2id password hashes in libsodium's self-describing text form (algorithm, cost and
/// salt included), so a change of cost leaves older hashes verifiable. Safe to use from
/// several threads at once; each call takes the configured memory.
class PasswordHasher {
public:
    PasswordHasher(std::uint64_t opslimit, std::size_t memlimit);

    /// Throws std::runtime_error when the memory cannot be had.
    std::string hash(std::string_view password) const;

    /// False for a wrong password and for a stored text that is no hash of ours.
    bool verify(std::string_view stored_hash, std::string_view password) const;

private:
    std::uint64_t opslimit_;
    std::size_t memlimit_;
};

}  // namespace pq::server
