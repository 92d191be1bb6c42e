#pragma once

namespace pq::app {
class denglu;
}
namespace pq::heroes {
class EquipmentList;
}

namespace pq::economy::quests {

/// Shares the piece shown in the equipment detail to chat. There is no answer of its own:
/// the piece comes back to every player as a chat line.
class EquipmentShare {
public:
    EquipmentShare(app::denglu& controller, heroes::EquipmentList& equipment);

    /// Sends `fenxiang` with the selected piece's id; nothing when none is selected.
    void fenxiang();

private:
    app::denglu& controller_;
    heroes::EquipmentList& equipment_;
};

}  // namespace pq::economy::quests
