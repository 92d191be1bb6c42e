#pragma once

#include <string_view>
#include <vector>

#include "net/parts.hpp"

namespace pq::app {
class denglu;
}

namespace pq::heroes {

class Roster;

/// Raising a hero's stars by giving up two others: the first material is the same kind
/// with the same stars, the second the same element with the same stars, and no hero can
/// be both materials or the raised hero itself. The server decides the outcome.
class StarUp {
public:
    static constexpr std::string_view choose_materials = "请选择合适的升星材料";
    static constexpr std::string_view raised = "升星成功";

    StarUp(app::denglu& controller, Roster& roster);

    std::vector<int> list_shengxing;  ///< roster indices of the candidates offered, in roster order
    int juese_xz = 0;                 ///< the slot being filled: 0 the first, 1 the second, -1 none
    int juese_sx1 = -1;               ///< roster index of the first material, -1 not chosen
    int juese_sx2 = -1;               ///< roster index of the second material, -1 not chosen

    /// Row k's second button: opens the panel for hero k with both materials cleared.
    void open(int k);
    /// Fills the panel with hero k and empties the material slots.
    void chushi_juese(int k);
    /// Lists the candidates for the first (sz 0) or second (otherwise) material.
    void shengxing_list(int sz);
    /// Candidate row k: fills the slot being chosen.
    void juese_xuanze(int k);
    /// The confirm button: sends the star-up once both materials are chosen.
    void confirm();

    void shengxing_send(const net::Parts& parts);

private:
    app::denglu& controller_;
    Roster& roster_;
};

}  // namespace pq::heroes
