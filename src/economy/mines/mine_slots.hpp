#pragma once

#include <vector>

#include "model/records.hpp"
#include "net/parts.hpp"

namespace pq::app {
class denglu;
}

namespace pq::economy::mines {

/// The mines-and-fields window: the view shown (the mines, or one of the 80 spirit
/// fields), its slots, and the twenty slot buttons that show them.
class MineSlots {
public:
    static constexpr int mine_view = -1;

    explicit MineSlots(app::denglu& controller);

    std::vector<model::tian> list_tian;
    int int_tian = 0;  ///< the view: mine_view, or a field 0 to 79

    /// Asks for view `view`'s slots.
    void get_tian(int view);
    /// Field button `k`: paints it chosen and shows that field.
    void show_field(int k);
    /// Redraws the twenty slots.
    void kuang_dis();
    /// Parts 1 to last: one slot each (id, name, kind).
    void listing(const net::Parts& parts);

private:
    app::denglu& controller_;
};

}  // namespace pq::economy::mines
