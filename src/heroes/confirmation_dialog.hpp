#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pq::app {
class denglu;
}

namespace pq::heroes {

class AttributeSheet;
class EquipmentList;
class Roster;

/// The one confirmation dialog of the game. It asks before the costly actions of the
/// heroes, the equipment and the relics, each a numbered case with its own title and
/// message, and sends the case's request only when the player confirms.
///
///   0-2  spend attribute points (strength, agility, intelligence); the amount is typed
///   3    reset the attribute points
///   4    sell every bag piece that is neither worn nor locked
///   5    dismantle the selected piece
///   6-7  raise the chosen immortal sword's stars or level
///   8-11 choose a profession (风, 火, 雷, 电)
///   12   convert the hero of the detail into another kind
class ConfirmationDialog {
public:
    static constexpr std::string_view amount_needed = "加点数量不能为空.";

    ConfirmationDialog(app::denglu& controller, const Roster& roster, AttributeSheet& sheet,
                       const EquipmentList& equipment);

    int xinxi_int = 0;  ///< the case being asked about

    /// Opens the dialog on case `sz`; outside 0..12 the title and message stay as they were.
    void xinxi_peizhi(int sz);
    /// The confirm button: sends the case's request and closes the dialog.
    void xinxi_fasong();

    /// The title and message of a case, from the state now; nothing outside 0..12. A part
    /// that needs a selection outside its list is nothing too, and stays as it was.
    struct Texts {
        std::optional<std::string> title;
        std::optional<std::string> message;
    };
    Texts case_texts(int sz) const;

private:
    /// Sends the request of case `sz`; nothing without the selection it names, and
    /// nothing, with a notice, for an empty or unsafe amount.
    void send_case(int sz);

    app::denglu& controller_;
    const Roster& roster_;
    AttributeSheet& sheet_;
    const EquipmentList& equipment_;
};

}  // namespace pq::heroes
