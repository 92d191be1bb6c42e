#pragma once

#include <functional>

#include "net/parts.hpp"

namespace pq::app {
class denglu;
}

namespace pq::heroes {

class Backpack;

/// The eight magic treasures on their octagon, the chest's progress bar beneath them and
/// one treasure's detail. The chest's replies also rearm its countdowns, which the chest
/// feature owns: the two hooks reach them.
class MagicTreasures {
public:
    MagicTreasures(app::denglu& controller, const Backpack& backpack);

    /// Run after the chest's progress (`get_fabao`) and after the treasure levels
    /// (`get_fabao2`); set by the composition root.
    std::function<void()> rearm_after_progress;
    std::function<void()> rearm_after_levels;

    /// Treasure button i: asks for that treasure's detail.
    void get_fabao_xq(int i);

    void get_fabao(const net::Parts& parts);
    void get_fabao2(const net::Parts& parts);
    void get_fabao_xq(const net::Parts& parts);

private:
    app::denglu& controller_;
    const Backpack& backpack_;
};

}  // namespace pq::heroes
