#pragma once

namespace pq::app {
class denglu;
}

namespace pq::economy {

class EquipmentMarket;
class ItemMarket;

/// Taps on the log panel's lines. In the chat view, line k (1 to 14) is chat line Count - k:
/// when it shares a piece, its detail opens to view; when it announces an item listing,
/// the item market opens on it. A line may do both. The top line and the activity log do
/// nothing.
class ChatLineTaps {
public:
    ChatLineTaps(app::denglu& controller, EquipmentMarket& equipment, ItemMarket& items);

    void chakan(int sz);

private:
    app::denglu& controller_;
    EquipmentMarket& equipment_;
    ItemMarket& items_;
};

}  // namespace pq::economy
