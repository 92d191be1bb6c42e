/*
 * Draws indexes by weight and makes seeds.
 */
#include "server/game/random.hpp"

#include <numeric>
#include <stdexcept>

namespace pq::server {

std::size_t Random::weighted(std::span<const int> weights) {
    const std::int64_t total = std::accumulate(weights.begin(), weights.end(), std::int64_t{0});
    if (total <= 0) throw std::logic_error("Random::weighted with no weight");
    // Each weight is taken off the roll in turn: with weights 2, 0, 3 a roll of 3 leaves 1, 1,
    // then -2, giving index 2. A weight of 0 is never drawn.
    std::int64_t roll = between(1, total);
    for (std::size_t i = 0; i < weights.size(); ++i) {
        roll -= weights[i];
        if (roll <= 0) return i;
    }
    return weights.size() - 1;
}

std::uint64_t fresh_seed() {
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

}  // namespace pq::server
