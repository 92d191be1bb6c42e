#pragma once

#include <string>

#include "net/parts.hpp"

namespace pq::app {
class denglu;
}

namespace pq::chest {

/// What a chest may give: the drop-rate panel, two columns of rates by quality, and the
/// guaranteed-drop counter beside the equipment.
class DropRates {
public:
    explicit DropRates(app::denglu& controller);

    void get_baoxiang(const net::Parts& parts);
    void get_baodi(const net::Parts& parts);

private:
    /// One column: piece j of `list` on label 2j + column, as "quality:rate%".
    void fill_column(std::string_view list, std::size_t column);

    app::denglu& controller_;
};

/// A rate in tenths of a percent as the panel shows it: "125" reads "12.5", "80" reads "8".
/// Throws net::ReplyError when the piece is not a number.
std::string rate_percent(std::string_view tenths);

}  // namespace pq::chest
