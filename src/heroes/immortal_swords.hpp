#pragma once

#include "net/parts.hpp"

namespace pq::app {
class denglu;
}

namespace pq::heroes {

/// The five immortal swords. The panel shows one sword at a time, the one in the
/// controller's `xianjian_sz` (sword, level, stars): its picture, what its level adds and
/// the attribute its stars raise. Upgrades go through the confirmation dialog (cases 6 and
/// 7); their replies raise the local counter by one without asking again.
class ImmortalSwords {
public:
    static constexpr int sword_count = 5;

    explicit ImmortalSwords(app::denglu& controller);

    /// Sword button k: makes k the sword viewed and asks for its counters.
    void xj_chakan(int k);

    void get_xianjian(const net::Parts& parts);
    void xj_chakan(const net::Parts& parts);
    void xj_shengji(const net::Parts& parts);
    void shengxing(const net::Parts& parts);

private:
    /// The sword's row label, its statistics, bonus and name, from `xianjian_sz`.
    void refresh(bool row_label = true);

    app::denglu& controller_;
};

}  // namespace pq::heroes
