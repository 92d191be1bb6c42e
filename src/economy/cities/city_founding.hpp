#pragma once

#include <string_view>

#include "net/parts.hpp"

namespace pq::app {
class denglu;
}

namespace pq::economy::cities {

class Territory;

/// The founding dialog: a name typed, and the city founded in the region and band the
/// territory shows.
class CityFounding {
public:
    static constexpr std::string_view name_needed = "内容不能为空啊!";

    CityFounding(app::denglu& controller, Territory& territory);

    /// Sends the name typed; an empty name or one with separators is refused here.
    void chuangjian_zc();
    /// The city stands: the dialog closes.
    void founded(const net::Parts& parts);

private:
    app::denglu& controller_;
    Territory& territory_;
};

}  // namespace pq::economy::cities
