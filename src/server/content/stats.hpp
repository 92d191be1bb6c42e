#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace pq::server {

/// The five stats every fighter has, in the order equipment lists them.
enum class Stat { health, attack, magic, defence, speed };
inline constexpr std::size_t stat_count = 5;
inline constexpr std::array<Stat, stat_count> all_stats{Stat::health, Stat::attack, Stat::magic, Stat::defence,
                                                        Stat::speed};

/// The name a content file uses for a stat ("health", "attack", ...).
std::string_view stat_key(Stat stat);

/// One value per stat.
struct StatValues {
    std::array<std::int64_t, stat_count> values{};

    std::int64_t& operator[](Stat stat) { return values[static_cast<std::size_t>(stat)]; }
    std::int64_t operator[](Stat stat) const { return values[static_cast<std::size_t>(stat)]; }
    friend bool operator==(const StatValues&, const StatValues&) = default;
};

/// The three attributes points go into: 0 strength, 1 agility, 2 intelligence.
inline constexpr int attribute_count = 3;

}  // namespace pq::server
