#pragma once

#include <string_view>

#include "net/request.hpp"

namespace pq::app {
class denglu;
}

namespace pq::heroes {

/// Sends `request` with the text the player typed as its last field. Empty text shows
/// `empty_notice`, and text that would cut the line apart the special-characters notice;
/// neither sends anything. True when the request was sent.
bool send_typed(app::denglu& controller, net::Request request, std::string_view typed, std::string_view empty_notice);

}  // namespace pq::heroes
