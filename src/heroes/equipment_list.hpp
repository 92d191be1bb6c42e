#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "engine/node.hpp"
#include "model/records.hpp"
#include "net/parts.hpp"

namespace pq::app {
class denglu;
}

namespace pq::heroes {

/// The equipment page: the five slots of the hero (tab 0) or the pet (tab 1), the bag of
/// pieces nobody wears (drawn on both tabs), the element points, and the search by
/// identifier. Tapping a bag row or a filled slot asks for that piece's detail and makes
/// it the selected piece every detail action works on.
class EquipmentList {
public:
    /// The picture of an empty slot, for slots 1 to 5.
    static constexpr std::array<std::string_view, 5> empty_slot_icons = {
        "equipicon_07", "equipicon_05", "equipicon_06", "equipicon_02", "equipicon_03"};
    static constexpr std::string_view id_needed = "设置的ID不为空";

    explicit EquipmentList(app::denglu& controller);

    std::vector<model::wuqi> list_wuqi;
    int int_wuqi = 0;   ///< the piece whose detail was last asked for; checked at each use
    int wq_style = 0;   ///< the tab shown: 0 the hero's, 1 the pet's
    std::vector<engine::Node*> list_button_wuqi;  ///< the bag rows on screen, in list order

    /// The selected piece, or null when `int_wuqi` lies outside the list.
    model::wuqi* selected();
    /// +1 for the hero's tab, -1 for the pet's: the sign of `shiyong` of what it wears.
    int wearer_sign() const { return wq_style == 1 ? -1 : 1; }

    /// Redraws the page with tab `sz`'s slots.
    void wuqi_dis(int sz);
    /// Asks for the detail of piece i and selects it.
    void ask_detail(int i);
    /// Slot button s (0 to 4): asks for the detail of what the tab wears there.
    void wuqi_upXq(int s);
    /// A tab: paints it chosen and redraws with its slots.
    void show_tab(int style);
    /// Looks up the identifier typed into the search field.
    void search();
    /// Sends `command` with the selected piece's id, and `wq_style` when asked; nothing
    /// when no piece is selected.
    void send_about_selected(std::string_view command, bool with_style = false);

    void getwuqi(const net::Parts& parts);
    void wuqi_add(const net::Parts& parts);
    void wq_sl(const net::Parts& parts);

    /// The element buttons with the points of tab `sz`; clears the element caption.
    void draw_elements(int sz);

private:
    void reset_slots();
    void draw_bag_row(const model::wuqi& piece, int i);
    void draw_slot(const model::wuqi& piece, std::size_t slot);  ///< slot 1 to 5

    app::denglu& controller_;
};

}  // namespace pq::heroes
