#pragma once

#include "net/parts.hpp"

namespace pq::app {
class denglu;
}

namespace pq::economy {

/// The rankings window: three ranking kinds and a default one, shown as numbered rows
/// of a name and a level.
class Rankings {
public:
    explicit Rankings(app::denglu& controller);

    int int_paihang = 0;  ///< the ranking kind last asked for

    /// Asks for ranking kind `kind` (0 to 2).
    void get_paihang(int kind);

    /// Parts from 1: one row each, name and level joined by ']'. Rows past the reply keep
    /// what they showed; entries past the rows are left out.
    void get_paihang(const net::Parts& parts);

private:
    /// Paints tab `kind` chosen and the others not, so the player sees which ranking is shown.
    void paint_tabs(int kind);

    app::denglu& controller_;
};

}  // namespace pq::economy
