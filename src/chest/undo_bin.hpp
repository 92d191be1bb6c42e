#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "model/treasure_item.hpp"
#include "net/parts.hpp"

namespace pq::app {
class denglu;
}

namespace pq::chest {

/// The treasures discarded in the last half hour, as the server keeps them: a tap on one
/// wears it after all, for the gold its discard paid.
class UndoBin {
public:
    static constexpr std::size_t rows = 6;

    explicit UndoBin(app::denglu& controller);

    /// get_fangqi|id^minutes^treasure|...: the list, the newest first.
    void get_fangqi(const net::Parts& parts);

private:
    void take_back(std::size_t row);

    app::denglu& controller_;
    std::array<int, rows> ids_{};  ///< the server's id of the entry on each row; 0 for none
};

/// One row: the title and the minutes left, the five statistics, the effects by name.
std::string bin_row_text(const model::TreasureItem& item, int minutes);

}  // namespace pq::chest
