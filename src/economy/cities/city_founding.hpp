#pragma once

#include <string>
#include <string_view>

#include "net/parts.hpp"

namespace pq::app {
class denglu;
}

namespace pq::economy::cities {

class Territory;

/// The founding dialog: a name typed, and the city founded in the region and band the
/// territory shows. Founding is the dearest thing a new player buys, so the dialog names
/// its price and the first tap on 建造 only asks to confirm it; the second one sends.
class CityFounding {
public:
    static constexpr std::string_view name_needed = "内容不能为空啊!";
    /// What founding costs: the server's `found_gold` (cities.json); the pairing end-to-end
    /// test holds the two equal.
    static constexpr long long found_gold = 20000;

    CityFounding(app::denglu& controller, Territory& territory);

    /// "建城需要20000金币", shown in the dialog from the moment it opens.
    static std::string cost_text();
    /// The found button while it waits for the confirming tap.
    static std::string confirm_caption();

    /// The found button: asks to confirm a name that could be sent, then sends it.
    void found_tapped();
    /// Sends the name typed; an empty name or one with separators is refused here.
    void chuangjian_zc();
    /// The city stands: the dialog closes.
    void founded(const net::Parts& parts);

private:
    /// Opening the dialog, and every send, start again from the unconfirmed button.
    void reset_confirmation();

    app::denglu& controller_;
    Territory& territory_;
    bool confirming_ = false;
};

}  // namespace pq::economy::cities
