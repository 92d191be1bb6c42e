#pragma once

#include <random>
#include <string_view>
#include <vector>

#include "net/parts.hpp"

namespace pq::engine {
class Node;
}

namespace pq::app {
class denglu;
}

namespace pq::battle {

/// The demon caves: twenty tiers, each with the rooms the server lists. A room can be
/// looked at and entered; inside, its occupants show in the room's places with their
/// health, in place of the battlefield, and the activity log starts afresh.
class CaveRooms {
public:
    static constexpr std::string_view waiting_seat = "等待进入";
    static constexpr std::size_t tiers = 20;
    static constexpr std::size_t seat_bar = 2;  ///< the image inside a place that shows health

    explicit CaveRooms(app::denglu& controller);

    int int_room_jie = 0;  ///< the tier chosen, 0 to 19
    int int_room_sz = 0;   ///< the room looked at last, in the last list
    std::vector<engine::Node*> list_image_room;  ///< the rows of the last room list

    /// Tier button i: marks it chosen and asks for its rooms.
    void choose_tier(int i);
    /// Room row r: asks for the room's details.
    void view_room(int r);
    /// The enter button: asks to enter the room looked at last, with the typed message.
    void enter_room();
    /// The leave button: back to the battlefield.
    void leave_room();

    /// Parts 1..n: one room each, "players[elites".
    void get_room(const net::Parts& parts);
    /// Part 1 the room's text, 2 its title.
    void get_roomxq(const net::Parts& parts);
    /// Parts 1..n: one occupant each, "name[health".
    void jinru_room(const net::Parts& parts);

private:
    app::denglu& controller_;
    std::minstd_rand random_{std::random_device{}()};
};

}  // namespace pq::battle
