#pragma once

#include <string_view>

#include "net/parts.hpp"

namespace pq::app {
class denglu;
}

namespace pq::economy::quests {

/// The experience pool, from level 80: what one exchange gives, how many are left today,
/// and the exchange.
class ExperiencePool {
public:
    static constexpr std::string_view exchanged = "领取成功";
    static constexpr std::string_view cost = "兑换一次需要:12个异界粉尘";

    explicit ExperiencePool(app::denglu& controller);

    /// Parts: 1 experience per exchange, 2 exchanges left.
    void get_jyc(const net::Parts& parts);
    void lingqu_jyc(const net::Parts& parts);

private:
    app::denglu& controller_;
};

}  // namespace pq::economy::quests
