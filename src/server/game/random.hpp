#pragma once

#include <cstdint>
#include <random>
#include <span>

namespace pq::server {

/// The server's dice. One per server, on the event loop's thread; a test seeds it to
/// replay the same rolls.
class Random {
public:
    explicit Random(std::uint64_t seed) : engine_(seed) {}

    /// A whole number in [low, high].
    std::int64_t between(std::int64_t low, std::int64_t high) {
        return std::uniform_int_distribution<std::int64_t>(low, high)(engine_);
    }
    /// True with the given chance, in percent.
    bool percent(int chance) { return chance > 0 && (chance >= 100 || between(1, 100) <= chance); }
    /// An index drawn by weight; the weights must not all be 0.
    std::size_t weighted(std::span<const int> weights);

private:
    std::mt19937_64 engine_;
};

/// A seed from the system's entropy, for a server not told otherwise.
std::uint64_t fresh_seed();

}  // namespace pq::server
