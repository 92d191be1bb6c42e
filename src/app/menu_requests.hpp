#pragma once

#include "ui/menu_bar.hpp"

namespace pq::app {

class denglu;

/// What each menu bar entry asks the server for once it has opened; the backpack also
/// redraws the equipment list through the equipment feature, when there is one.
ui::MenuOpened menu_requests(denglu& controller);

}  // namespace pq::app
