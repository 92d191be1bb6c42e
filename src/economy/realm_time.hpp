#pragma once

#include <string_view>

#include "net/parts.hpp"

namespace pq::app {
class denglu;
}

namespace pq::economy {

/// The realm time panel: the realm time left and buying more for the amount typed.
class RealmTime {
public:
    static constexpr std::string_view amount_needed = "不能为空";

    explicit RealmTime(app::denglu& controller);

    /// Parts: 1 the realm time left.
    void get_jieyu(const net::Parts& parts);

private:
    app::denglu& controller_;
};

}  // namespace pq::economy
