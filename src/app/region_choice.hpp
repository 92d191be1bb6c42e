#pragma once

#include <string_view>

namespace pq::app {

class denglu;
class RememberedAccount;

/// The eight region buttons: the chosen region is painted dark, decides the account
/// field and the player group link, and is remembered under "xuanqu". Choosing one, even
/// the one already chosen, reconnects.
class RegionChoice {
public:
    static constexpr std::string_view key = "xuanqu";
    static constexpr int region_count = 8;

    RegionChoice(denglu& controller, RememberedAccount& account);

    /// Start-up: builds `list_xuanqu`, restores the region, applies it to the account
    /// field, paints the list and wires the buttons (silent).
    void restore();

    /// A tap on region `k`.
    void choose(int k);

private:
    denglu& controller_;
    RememberedAccount& account_;
};

}  // namespace pq::app
